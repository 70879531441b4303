// The actions' byte-level core, which the buttons and the command line share.
#include "forms/rc4main/cipher_actions.h"

#include "cipher/hex.h"
#include "platform/text/exception.h"

#include <gtest/gtest.h>

namespace {

using rc4main::DecryptBytes;
using rc4main::DecryptToText;
using rc4main::EncryptToHex;

TEST(CipherActions, EncryptGivesUpperCaseHexAndDecryptGivesTheBytesBack)
{
    // The first published vector of the Wikipedia article on RC4.
    EXPECT_EQ(EncryptToHex("Plaintext", "Key"), "BBF316E8D940AF0AD3");
    EXPECT_EQ(DecryptToText(HexStrToBin("BBF316E8D940AF0AD3"), "Key"), "Plaintext");
    // Zero bytes are data: they encrypt, and DecryptBytes keeps them.
    const std::string withZeros("a\0b\0", 4);
    EXPECT_EQ(DecryptBytes(HexStrToBin(EncryptToHex(withZeros, "Key")), "Key"), withZeros);
}

TEST(CipherActions, TheMessageBufferHolds512BytesAndNoMore)
{
    const std::string full(rc4main::kMessageBufferSize, '\xA9');
    EXPECT_EQ(EncryptToHex(full, "k").size(), 1024u);
    EXPECT_EQ(DecryptBytes(HexStrToBin(EncryptToHex(full, "k")), "k"), full);
    EXPECT_THROW(EncryptToHex(full + "x", "k"), Exception);
    EXPECT_THROW(DecryptBytes(full + "x", "k"), Exception);
}

TEST(CipherActions, DecryptedTextEndsAtTheFirstZeroByte)
{
    EXPECT_EQ(rc4main::TextBeforeFirstZero(std::string("ab\0cd", 5)), "ab");
    EXPECT_EQ(rc4main::TextBeforeFirstZero(std::string("\0", 1)), "");
    EXPECT_EQ(rc4main::TextBeforeFirstZero("abc"), "abc");
    // "BB9F..." with "Key": the second byte equals the keystream's, so it decrypts to 0.
    EXPECT_EQ(DecryptToText(HexStrToBin("BB9F16E8"), "Key"), "P");
}

}  // namespace
