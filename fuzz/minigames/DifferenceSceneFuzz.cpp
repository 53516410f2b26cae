// A difference scene file, read and then clicked all over, with every piece's
// picture standing in as a small opaque square.
#include "fuzz/FuzzTarget.h"
#include "fuzz/resources/FuzzScratchFolder.h"
#include "game/minigames/differences/DifferencesBoard.h"
#include "platform/Files.h"

#include <cstddef>
#include <cstdint>

ORVELLAN_FUZZ_TARGET(differencescene)
{
    // Built once per process, so every input overwrites the same Scene.xml.
    static const FuzzScratchFolder folder("differencescene");
    static const std::string path = folder.File("Scene.xml");
    // An input that cannot be written is skipped, not reported.
    if (!platform::writeFile(path, data, size))
        return 0;
    DifferenceScene scene = ReadDifferenceScene(path);
    // The reader must cap the piece count itself; one piece over kMaxPieces traps.
    if (scene.mPieces.size() > size_t(DifferenceScene::kMaxPieces))
        __builtin_trap();
    std::vector<AlphaMask> masks;
    for (size_t i = 0; i < scene.mPieces.size(); ++i)
        masks.push_back(i % 5 == 4 ? AlphaMask() : AlphaMask::Solid(8 + int(i % 7), 8));
    DifferencesBoard board(scene, masks);
    for (int i = 0; i < board.GetPieceCount(); ++i)
    {
        const DifferencePiece& piece = board.GetPiece(i);
        // Clicks where the board draws each piece's picture, then asks for that piece's partner.
        board.Click(piece.mX + DifferencesBoard::kPictureOffsetX,
                    piece.mY + DifferencesBoard::kPictureOffsetY);
        board.FindPartner(i);
    }
    board.CountCompletePairs();
    board.Reset();
    return 0;
}
