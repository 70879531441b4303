// The encrypt and decrypt actions on the form's real fields.
#include "cipher_form_fixture.h"

#include "cipher/hex.h"
#include "cipher/rc4.h"

#include <algorithm>
#include <cctype>

namespace {

bool IsUpperHex(const std::string& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F'); });
}

std::string Repeat(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

std::string ToLower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Published RC4 test vectors (the examples of the Wikipedia article on RC4);
// the last one is the first with its eighth plaintext byte changed to that
// keystream byte ('r' = 0x72), so that byte encrypts to 00.
TEST_F(CipherFormTest, EncryptGivesTheRc4CiphertextInUpperCaseHex)
{
    struct Case {
        const char* plaintext;
        const char* key;
        const char* hex;
    };
    const Case cases[] = {
        {"Plaintext", "Key", "BBF316E8D940AF0AD3"},
        {"pedia", "Wiki", "1021BF0420"},
        {"Attack at dawn", "Secret", "45A01F645FC35B383552544B9BF5"},
        {"Plaintert", "Key", "BBF316E8D940AF00D3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Encrypt(c.plaintext, c.key), c.hex) << c.plaintext;
        // A zero byte among the ciphertext bytes decrypts like any other.
        EXPECT_EQ(Decrypt(c.hex, c.key), c.plaintext) << c.plaintext;
    }
}

TEST_F(CipherFormTest, EveryTextUpTo512BytesRoundTrips)
{
    struct Case {
        std::string plaintext;  // UTF-8
        std::string key;
        std::size_t bytes;  // in code page 936 / GB18030
    };
    const Case cases[] = {
        {"abc", "Keltmere09", 3},
        {"明文", "Keltmere09", 4},
        {"Keltmere 密钥 mixed", "钥匙", 19},
        {"🔐 ok", "k", 7},  // a character outside code page 936: four GB18030 bytes
        {"x", "", 1},        // an empty key works both ways
        {std::string(512, 'q'), "Keltmere09", 512},
        {Repeat("字", 256), "Keltmere09", 512},
    };
    for (const Case& c : cases) {
        const std::string hex = Encrypt(c.plaintext, c.key);
        ASSERT_EQ(hex.size(), 2 * c.bytes) << c.plaintext;
        EXPECT_TRUE(IsUpperHex(hex)) << hex;
        EXPECT_EQ(Decrypt(hex, c.key), c.plaintext) << c.plaintext;
    }
}

// Ctrl+V in the plaintext field with a clipboard owner that answers late,
// then a click on RC4加密: the click waits for the paste and encrypts what
// was pasted; a paste given up (at the clipboard's deadline) lets it
// encrypt the text as it was. (The vectors of the test above.)
TEST_F(CipherFormTest, EncryptClickedWhileAPasteIsOnItsWayEncryptsWhatThePasteLeaves)
{
    struct Case {
        const char* what;
        bool delivered;
        const char* plaintext;
        const char* hex;
    };
    const Case cases[] = {
        {"the text arrives", true, "Plaintext", "BBF316E8D940AF0AD3"},
        {"the paste is given up", false, "Plaintert", "BBF316E8D940AF00D3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form->edSrc->SetText("Plaintert");
        form->edPass->SetText("Key");
        form->edTag->SetText("");
        headless->SystemClipboard().SetText("Plaintext");
        headless->SystemClipboard().Hold(true);
        ClickOn(*form->edSrc);
        headless->PressKey('A', ssCtrl);
        headless->PressKey('V', ssCtrl);
        ClickOn(*form->cbEncode);
        EXPECT_EQ(form->edTag->Text(), "");
        if (c.delivered)
            headless->SystemClipboard().DeliverRequest();
        else
            headless->SystemClipboard().AbandonRequest();
        app->RunDueTimers();
        EXPECT_EQ(form->edSrc->Text(), c.plaintext);
        EXPECT_EQ(form->edTag->Text(), c.hex);
        EXPECT_EQ(form->ActiveControl(), form->cbEncode);
    }
}

TEST_F(CipherFormTest, AnEmptyKeyUsesTheKeystreamOfTheOneByteKeyZero)
{
    Rc4State state{};
    const std::uint8_t zero = 0;
    Rc4Init(state, &zero, 1);
    std::uint8_t data[3] = {'a', 'b', 'c'};
    Rc4Process(state, data, 3);
    EXPECT_EQ(Encrypt("abc", ""), BinToHexStr(data, 3));
}

TEST_F(CipherFormTest, EmptyInputsEmptyTheOutputField)
{
    form->edTag->SetText("AB");
    EXPECT_EQ(Encrypt("", "Keltmere09"), "");
    form->edOrg->SetText("old");
    EXPECT_EQ(Decrypt("", "Keltmere09"), "");
}

// The message buffer holds 512 bytes; a longer plaintext is refused, not cut.
TEST_F(CipherFormTest, APlaintextLongerThan512BytesLeavesTheCiphertextEmpty)
{
    form->edTag->SetText("AB");
    EXPECT_EQ(Encrypt(std::string(513, 'q'), "Keltmere09"), "");
    // 512 characters, 513 bytes: the limit counts bytes.
    EXPECT_EQ(Encrypt(std::string(511, 'q') + "字", "Keltmere09"), "");
    EXPECT_TRUE(headless->MessageBoxes().empty());
    EXPECT_EQ(form->edSrc->Text().size(), 513u);  // the plaintext stays as typed
}

TEST_F(CipherFormTest, EachActionWritesOnlyItsOwnFieldAndStartsAfresh)
{
    const std::string first = Encrypt("Keltmere", "Keltmere09");
    form->edOrg->SetText("unchanged");
    form->cbEncode->Click();
    EXPECT_EQ(form->edTag->Text(), first);
    EXPECT_EQ(form->edOrg->Text(), "unchanged");
    EXPECT_EQ(form->edSrc->Text(), "Keltmere");

    // Decrypting uses edTag and edPass only: edSrc may have changed since.
    form->edSrc->SetText("something else");
    form->cbDecode->Click();
    form->cbDecode->Click();
    EXPECT_EQ(form->edOrg->Text(), "Keltmere");
    EXPECT_EQ(form->edTag->Text(), first);
    EXPECT_EQ(form->edSrc->Text(), "something else");
    EXPECT_EQ(form->edPass->Text(), "Keltmere09");
}

TEST_F(CipherFormTest, DecryptReadsHexUpToTheFirstPairThatIsNotTwoDigits)
{
    const std::string plaintext = "Keltmere";
    const std::string hex = Encrypt(plaintext, "Keltmere09");
    ASSERT_EQ(hex.size(), 16u);
    struct Case {
        std::string text;
        std::string decrypted;
    };
    const Case cases[] = {
        {ToLower(hex), plaintext},
        {hex + "7", plaintext},                          // an odd trailing digit is ignored
        {hex.substr(0, 4) + " " + hex.substr(4), "Ke"},  // a space after the fourth digit
        {hex + "ZZ" + hex, plaintext},
        {"G" + hex, ""},
        {hex.substr(0, 1), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decrypt(c.text, "Keltmere09"), c.decrypted) << c.text;
}

TEST_F(CipherFormTest, AWrongKeyGivesOtherTextAndNoMessage)
{
    const std::string hex = Encrypt("Keltmere", "Keltmere09");
    const std::string decrypted = Decrypt(hex, "Keltmere08");
    EXPECT_NE(decrypted, "Keltmere");
    EXPECT_TRUE(headless->MessageBoxes().empty());
}

// The result stops at the first zero byte of the decrypted bytes.
TEST_F(CipherFormTest, DecryptedTextEndsAtTheFirstZeroByte)
{
    // Keystream of "Key" starts EB 9F; bytes equal to it decrypt to zero.
    EXPECT_EQ(Decrypt("BBF316E8", "Key"), "Plai");
    EXPECT_EQ(Decrypt("BB9F16E8", "Key"), "P");
    EXPECT_EQ(Decrypt("EBF316E8", "Key"), "");
}

TEST_F(CipherFormTest, TheButtonsRunTheActionsWhenClicked)
{
    form->edSrc->SetText("Plaintext");
    form->edPass->SetText("Key");
    ClickOn(*form->cbEncode);
    EXPECT_EQ(form->edTag->Text(), "BBF316E8D940AF0AD3");
    ClickOn(*form->cbDecode);
    EXPECT_EQ(form->edOrg->Text(), "Plaintext");
}

}  // namespace
