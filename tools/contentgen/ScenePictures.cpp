/*
 * Builds each scene room's pack content from its two scene files. For every room it copies
 * "Scene.xml" and "Scene10Items.xml" into the pack, reads their Item entries, and paints each
 * distinct image once through SceneMaker. It then writes each picture as a JPEG, adding an alpha
 * JPEG for every picture except the room back. Findable objects are gathered, tinted, for the
 * contact sheet. Finally it stacks the full visit's items by layer into an 800x600 composite,
 * which gives the two map previews and is returned to the caller.
 */
#include "tools/contentgen/ScenePictures.h"

#include "framework/resources/ImageLib.h"
#include "framework/resources/XMLItem.h"
#include "framework/resources/XMLParser.h"
#include "framework/resources/XMLStartTags.h"
#include "platform/Files.h"
#include "tools/contentgen/AlphaJpeg.h"
#include "tools/contentgen/ItemPictures.h"
#include "tools/contentgen/Materials.h"
#include "tools/contentgen/PackFiles.h"
#include "tools/contentgen/Painters.h"
#include "tools/contentgen/RoomPainter.h"
#include "tools/contentgen/SceneAuthor.h"
#include "tools/contentgen/SceneRooms.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

namespace contentgen
{

namespace
{

constexpr int kMapWidth = 150, kMapHeight = 112;
// Read in this order. Pictures made for the first file are reused by image name for the second,
// and the layered composite comes only from "Scene.xml".
const char* const kSceneFiles[] = {"Scene.xml", "Scene10Items.xml"};

struct SceneItem
{
    std::string name, image, art;
    int x = 0, y = 0, layer = 0, type = 0, major = 0, typeId = 0;
    // Packed as 0xRRGGBB.
    uint32_t tint = 0xFFFFFF; // the room's light on it, as "R", "G" and "B"

    // What the player looks for: the list's objects, the pieces of the usable
    // object, the diary page and the ten-items group.
    bool findable() const { return type != 0 && (major == -1 || typeId == 777); }
    // Shown once on the contact sheet: the group by its first member.
    bool onSheet() const { return findable() && (typeId != 777 || image == "group1.png"); }
};

// Appends one SceneItem per Item start tag and skips other tags. It fails on an open or parse
// error, and items read before a parse error stay appended.
bool readItems(const std::string& path, std::vector<SceneItem>& items, std::string& error)
{
    Quib::XMLParser parser;
    if (!parser.OpenDocument(path))
    {
        error = "cannot open " + path;
        return false;
    }
    Quib::XMLItem entry;
    while (Quib::ReadStartTag(parser, entry))
    {
        if (entry.mValue != "Item")
            continue;
        SceneItem item;
        item.name = entry.mAttributes["name"];
        item.image = entry.mAttributes["image"];
        item.type = std::atoi(entry.mAttributes["type"].c_str());
        item.major = std::atoi(entry.mAttributes["majorGroupID"].c_str());
        item.typeId = std::atoi(entry.mAttributes["typeId"].c_str());
        item.art = entry.mAttributes["art"];
        item.x = std::atoi(entry.mAttributes["x"].c_str());
        item.y = std::atoi(entry.mAttributes["y"].c_str());
        item.layer = std::atoi(entry.mAttributes["layer"].c_str());
        auto channel = [&](const char* name)
        { return uint32_t(std::clamp(std::atoi(entry.mAttributes[name].c_str()), 0, 255)); };
        // For example, R=255, G=128, B=0 gives 0xFF8000.
        item.tint = channel("R") << 16 | channel("G") << 8 | channel("B");
        items.push_back(item);
    }
    if (parser.HasFailed())
    {
        error = path + ": " + parser.GetErrorMessage();
        return false;
    }
    return true;
}

// The picture as the playfield draws it under its tint.
Canvas tinted(Canvas picture, uint32_t tint)
{
    uint32_t* p = picture.pixels();
    for (size_t i = 0; i < size_t(picture.width()) * size_t(picture.height()); ++i)
    {
        // Alpha is kept. Each channel is scaled by the tint channel over 255, so 200 under 128
        // gives 200*128/255 = 100.
        uint32_t out = p[i] & 0xFF000000u;
        for (int shift : {16, 8, 0})
            out |= (((p[i] >> shift) & 255) * ((tint >> shift) & 255) / 255) << shift;
        p[i] = out;
    }
    return picture;
}

// Transparent pixels take the colour of their opaque neighbours, so that the
// lossy colour picture does not darken the edges the alpha picture keeps.
Canvas bled(const Canvas& picture)
{
    const int w = picture.width(), h = picture.height();
    Canvas out = picture;
    uint32_t* p = out.pixels();
    // Pixels with alpha of at least 128 supply colour, and the rest get filled.
    std::vector<bool> known(size_t(w) * size_t(h));
    for (size_t i = 0; i < known.size(); ++i)
        known[i] = (p[i] >> 24) >= 128;
    // Each pass grows the filled band by one pixel, so six passes reach six pixels beyond the
    // opaque edge. Pixels farther out keep their own colour.
    for (int pass = 0; pass < 6; ++pass)
    {
        std::vector<bool> next = known;
        // New colours go to this snapshot, not to p, so each pass averages only pixels known when
        // it began.
        std::vector<uint32_t> colours(p, p + known.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                if (known[size_t(y * w + x)])
                    continue;
                int r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                    {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h || !known[size_t(ny * w + nx)])
                            continue;
                        uint32_t q = p[ny * w + nx];
                        r += int((q >> 16) & 255);
                        g += int((q >> 8) & 255);
                        b += int(q & 255);
                        ++n;
                    }
                if (n == 0)
                    continue;
                // The average of the known neighbours, e.g. (10,20,30) and (20,20,30) give
                // (15,20,30). The forced opaque alpha does no harm, because this result feeds only
                // the colour JPEG.
                colours[size_t(y * w + x)] =
                    0xFF000000u | uint32_t(r / n) << 16 | uint32_t(g / n) << 8 | uint32_t(b / n);
                next[size_t(y * w + x)] = true;
            }
        std::copy(colours.begin(), colours.end(), p);
        known = next;
    }
    return out;
}

// Alpha is dropped, and every pixel is saved opaque.
bool saveColourJpeg(const Canvas& canvas, const std::string& path)
{
    ImageLib::Image image(canvas.width(), canvas.height());
    for (size_t i = 0; i < size_t(canvas.width()) * size_t(canvas.height()); ++i)
        image.mBits[i] = 0xFF000000u | (canvas.pixels()[i] & 0xFFFFFF);
    return ImageLib::SaveJpegFile(path, image);
}

// Turns an item's art into a picture for one room. The room's back and front layers are painted on
// first use and shared by "room" and every "front" crop.
class SceneMaker
{
public:
    SceneMaker(const SceneRoom& room, PaintContext& context) : mRoom(room), mContext(context) {}

    bool picture(const SceneItem& item, Canvas& out, std::string& error)
    {
        std::istringstream words(item.art);
        std::string kind;
        words >> kind;
        if (kind == "room" || kind == "front")
        {
            paintRoom();
            if (kind == "room")
            {
                out = mBack;
                return true;
            }
            int x = 0, y = 0, w = 0, h = 0;
            words >> x >> y >> w >> h;
            out = mFront.crop(x, y, w, h);
            // Missing or non-positive sizes fail here, for example "front" with no numbers leaves
            // w and h at 0.
            return w > 0 && h > 0;
        }
        // Every other kind goes to artPicture, seeded from the image name and the room number. An
        // empty picture means failure.
        out = artPicture(mContext, item.art, seedOf(item.image) + uint32_t(mRoom.number), error);
        return out.width() > 0;
    }

private:
    void paintRoom()
    {
        // A non-zero width shows that the layers are already painted.
        if (mBack.width() != 0)
            return;
        mBack = Canvas(800, 600);
        mFront = Canvas(800, 600);
        paintRoomLayers(mRoom, mContext, mBack, mFront);
    }

    const SceneRoom& mRoom;
    PaintContext& mContext;
    Canvas mBack, mFront;
};

// Writes the colour JPEG at path. With alpha, the colour comes from bled and the alpha goes to a
// second file with "_" before the name, e.g. "content/scenes/Scene3/key.jpg" gets
// "content/scenes/Scene3/_key.jpg". The pack must adopt both files.
bool writePicture(PackFiles& pack, const std::string& path, const Canvas& canvas, bool withAlpha,
                  std::string& error)
{
    std::string full = pack.fullPath(path);
    // The target folder is created before saving.
    if (!platform::createDirectories(full.substr(0, full.rfind('/'))) ||
        !saveColourJpeg(withAlpha ? bled(canvas) : canvas, full) || !pack.adopt(path))
    {
        error = "cannot write " + path;
        return false;
    }
    if (!withAlpha)
        return true;
    size_t slash = path.rfind('/');
    std::string alphaPath = path.substr(0, slash + 1) + "_" + path.substr(slash + 1);
    if (!writeAlphaJpeg(canvas, pack.fullPath(alphaPath), error))
        return false;
    if (pack.adopt(alphaPath))
        return true;
    error = "cannot write " + alphaPath;
    return false;
}

// Swaps the first ".png" for ".jpg", so "group1.png" becomes "group1.jpg". Names without ".png"
// are returned unchanged.
std::string jpegName(std::string image)
{
    size_t dot = image.find(".png");
    if (dot != std::string::npos)
        image.replace(dot, 4, ".jpg");
    return image;
}

// The map's preview of a scene: the full picture, small, in a gilt frame;
// the hover picture is lit up.
bool writeMapPictures(PackFiles& pack, int number, const Canvas& composite, std::string& error)
{
    // Pass 0 writes "SceneN.jpg", and pass 1 writes the hover "SceneNo.jpg".
    for (int hover = 0; hover < 2; ++hover)
    {
        Canvas preview(kMapWidth, kMapHeight);
        preview.fill(rgb(0x000000));
        preview.draw(composite, 0, 0, kMapWidth, kMapHeight);
        if (hover)
            preview.fill(
                [&, copy = preview](float x, float y)
                {
                    uint32_t p = copy.at(int(x), int(y));
                    auto up = [&](int shift)
                    { return std::min(1.0f, float((p >> shift) & 255) / 255 * 1.25f + 0.04f); };
                    return Rgba{up(16), up(8), up(0), 1};
                });
        // The frame is drawn after the lighting so it stays unbrightened. It is thicker and paler
        // on hover.
        preview.strokeShape(roundRect(0, 0, kMapWidth, kMapHeight, 3), hover ? 5.0f : 4.0f,
                            hover ? rgb(0xffe08a) : rgb(0xb08838));
        std::string path = "content/images/map/Scene" + std::to_string(number) + (hover ? "o" : "") + ".jpg";
        if (!writePicture(pack, path, preview, false, error))
            return false;
    }
    return true;
}

} // namespace

// Pushes one findables list per room as soon as the room starts, and one composite once the room
// finishes. On failure it returns at once, with error set and the outputs holding whatever was
// gathered so far.
bool makeScenes(const std::string& contentFolder, PaintContext& context, PackFiles& pack,
                std::vector<Canvas>& composites, std::vector<std::vector<NamedPicture>>& findables,
                std::string& error)
{
    for (const SceneRoom& room : sceneRooms())
    {
        const std::string folder = "scenes/Scene" + std::to_string(room.number) + "/";
        SceneMaker maker(room, context);
        std::map<std::string, Canvas> made;
        std::vector<SceneItem> fullVisit;
        std::vector<NamedPicture>& shown = findables.emplace_back();
        for (const char* file : kSceneFiles)
        {
            std::string source = contentFolder + "/" + folder + file;
            std::optional<std::vector<uint8_t>> bytes = platform::readFile(source, 1 << 20);
            std::vector<SceneItem> items;
            // The file is copied to the pack byte for byte before it is parsed.
            if (!bytes || !pack.write("content/" + folder + file, *bytes) || !readItems(source, items, error))
            {
                // Keeps readItems' message when it set one. Otherwise the read or the pack write
                // failed.
                error = error.empty() ? "cannot copy " + source : error;
                return false;
            }
            for (const SceneItem& item : items)
            {
                // Keyed by image name, so an image repeated within or across both files is painted
                // and written once, from its first item's art.
                if (made.count(item.image))
                    continue;
                Canvas canvas;
                if (!maker.picture(item, canvas, error))
                {
                    error = source + ": " + item.image + ": " + error;
                    return false;
                }
                // Findable pictures get withOutlineFilled before both the written file and the
                // sheet entry.
                if (item.findable())
                    canvas = withOutlineFilled(std::move(canvas));
                if (!writePicture(pack, "content/" + folder + jpegName(item.image), canvas,
                                  item.art != "room", error))
                    return false;
                if (item.onSheet())
                    shown.push_back({item.name, tinted(canvas, item.tint)});
                made.emplace(item.image, std::move(canvas));
            }
            if (std::string(file) == "Scene.xml")
                fullVisit = items;
        }
        // Lower layers draw first and get covered. The stable sort keeps file order among equal
        // layers.
        std::stable_sort(fullVisit.begin(), fullVisit.end(),
                         [](const SceneItem& a, const SceneItem& b) { return a.layer < b.layer; });
        Canvas composite(800, 600);
        for (const SceneItem& item : fullVisit)
            if (item.x >= 124 || item.art == "room")
                if (item.art.rfind("hint", 0) != 0)
                    composite.draw(made[item.image], item.x, item.y);
        if (!writeMapPictures(pack, room.number, composite, error))
            return false;
        composites.push_back(std::move(composite));
    }
    return true;
}

} // namespace contentgen
