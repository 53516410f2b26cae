/*
 * Checks the SHA-256 hex digest against known digests, feeding each test string's bytes to the
 * digest routine through a small helper.
 */
#include "tools/contentgen/Sha256.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

std::string digest(const std::string& text)
{
    return contentgen::sha256Hex(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// The published test vectors, and lengths around the padding's block boundary.
TEST(Sha256Test, KnownDigests)
{
    EXPECT_EQ(digest(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(digest("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(digest("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // SHA-256 pads with one byte and an 8-byte length, so 55 bytes still fit one 64-byte block, 56
    // need a second, and 64 fill a block exactly; a million bytes runs through many blocks.
    EXPECT_EQ(digest(std::string(55, 'a')),
              "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318");
    EXPECT_EQ(digest(std::string(56, 'a')),
              "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a");
    EXPECT_EQ(digest(std::string(64, 'a')),
              "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb");
    EXPECT_EQ(digest(std::string(1000000, 'a')),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

} // namespace
