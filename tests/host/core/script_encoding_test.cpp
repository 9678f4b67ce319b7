// Telling a UTF-8 job script from one in the code page: the strict UTF-8
// test at its boundaries, realistic Shift-JIS scripts that must not pass for
// UTF-8 (whatever the host's code page), UTF-8 scripts with and without a
// byte-order mark, and the Shift-JIS texts that do pass for UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "code_page.h"
#include "script_encoding.h"

namespace {

TEST(ScriptEncodingTest, WellFormedUtf8AtItsBoundaries)
{
    struct Case {
        const char* what;
        std::string bytes;
        bool wellFormed;
    };
    const Case cases[] = {
        { "empty", "", true },
        { "ASCII with controls", std::string("/R\r\n\x01\x7F\0x", 8), true },
        { "U+0080, the first two-byte form", "\xC2\x80", true },
        { "U+07FF, the last two-byte form", "\xDF\xBF", true },
        { "U+0800", "\xE0\xA0\x80", true },
        { "U+D7FF, below the surrogates", "\xED\x9F\xBF", true },
        { "U+E000, above them", "\xEE\x80\x80", true },
        { "U+FFFF", "\xEF\xBF\xBF", true },
        { "U+10000", "\xF0\x90\x80\x80", true },
        { "U+10FFFF, the last code point", "\xF4\x8F\xBF\xBF", true },
        { "overlong NUL", "\xC0\x80", false },
        { "overlong slash", "\xC1\xAF", false },
        { "overlong three bytes", "\xE0\x9F\xBF", false },
        { "overlong four bytes", "\xF0\x8F\xBF\xBF", false },
        { "first surrogate", "\xED\xA0\x80", false },
        { "last surrogate", "\xED\xBF\xBF", false },
        { "a surrogate pair in CESU-8", "\xED\xA0\xBD\xED\xB8\x80", false },
        { "U+110000", "\xF4\x90\x80\x80", false },
        { "lead byte F5", "\xF5\x80\x80\x80", false },
        { "byte FE", "\xFE", false },
        { "byte FF", "\xFF", false },
        { "stray continuation 80", "a\x80", false },
        { "stray continuation BF", "\xBF" "a", false },
        { "one continuation too many", "\xC3\xA9\xA9", false },
        { "cut at the end after one of two", "a\xC3", false },
        { "cut at the end after two of three", "a\xE3\x81", false },
        { "cut at the end after three of four", "a\xF0\x9F\x98", false },
        { "cut before ASCII", "\xE3\x81" "a", false },
        { "third byte no continuation", "\xE3\x81\xC3\xA9", false },
        { "fourth byte no continuation", "\xF0\x9F\x98" "a", false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.wellFormed, IsWellFormedUtf8(c.bytes.data(), c.bytes.size())) << c.what;
        // Well-formedness is a property of the bytes alone: the same after
        // ASCII on either side, never read past the length given.
        const std::string framed = "/x" + c.bytes + "\r\n";
        EXPECT_EQ(c.wellFormed, IsWellFormedUtf8(framed.data(), framed.size())) << c.what << ", framed";
    }
    EXPECT_TRUE(IsWellFormedUtf8("\xE3\x81\x82", 3));
    EXPECT_FALSE(IsWellFormedUtf8("\xE3\x81\x82", 2));  // the length given ends the text
}

struct Script {
    const char* what;
    std::string bytes;
};

// Scripts as a Japanese user writes them in Shift-JIS (the bytes spelled
// out; the text in the comment).
const Script kShiftJisScripts[] = {
    // C:\しごと  ->  A:\ほぞん
    { "hiragana", "/\r\nC:\\\x82\xB5\x82\xB2\x82\xC6\r\nA:\\\x82\xD9\x82\xBC\x82\xF1\r\n" },
    // C:\データ\バックアップ  ->  A:\  (katakana)
    { "katakana", "/\r\nC:\\\x83" "f\x81[\x83^\\\x83o\x83" "b\x83N\x83" "A\x83" "b\x83v\r\nA:\\\r\n" },
    // C:\写真\旅行  ->  A:\写真
    { "level-1 kanji", "/\r\nC:\\\x8E\xCA\x90^\\\x97\xB7\x8Ds\r\nA:\\\x8E\xCA\x90^\r\n" },
    // D:\遙か\麒麟  ->  A:\  (level-2 kanji: lead bytes E0 to EA)
    { "level-2 kanji", "/O\r\nD:\\\xEA\xA1\x82\xA9\\\xEAi\x97\xD9\r\nA:\\\r\n" },
    // C:\表計算\予定表  ->  A:\表  (表 ends in the byte 5C, a backslash's)
    { "hyou, second byte 5C", "/\r\nC:\\\x95\\\x8Cv\x8EZ\\\x97\\\x92\xE8\x95\\\r\nA:\\\x95\\\r\n" },
    // C:\ソフト\ソース  ->  A:\ソ  (ソ ends in 5C too)
    { "so, second byte 5C", "/\r\nC:\\\x83\\\x83t\x83g\\\x83\\\x81[\x83X\r\nA:\\\x83\\\r\n" },
    // C:\ﾃﾞｰﾀ\ﾊﾞｯｸｱｯﾌﾟ  ->  A:\  (half-width katakana, one byte each)
    { "half-width katakana", "/\r\nC:\\\xC3\xDE\xB0\xC0\\\xCA\xDE\xAF\xB8\xB1\xAF\xCC\xDF\r\nA:\\\r\n" },
    // C:\わたしの　書類  ->  A:\  (with a full-width space, 81 40)
    { "full-width space", "/\r\nC:\\\x82\xED\x82\xBD\x82\xB5\x82\xCC\x81@\x8F\x91\x97\xDE\r\nA:\\\r\n" },
    // a lone full-width space as the whole destination
    { "full-width space alone", "/\r\nC:\\\r\n\x81@\r\n" },
    // an option line in katakana, /ロール, and a plain job after
    { "katakana option line", "/\x83\x8D\x81[\x83\x8B\r\nC:\\\r\nA:\\\r\n" },
    // a UTF-8 byte-order mark before Shift-JIS text is no UTF-8 script
    { "byte-order mark, then Shift-JIS", "\xEF\xBB\xBF/\r\nC:\\\x8E\xCA\x90^\r\nA:\\\r\n" },
};

const Script kUtf8Scripts[] = {
    { "Japanese", "/\r\nC:\\写真\\旅行\r\nA:\\バックアップ　予定表\r\n" },
    { "Japanese with 表 and ソ", "/R\r\nC:\\表\\ソフト\r\nA:\\ｿﾌﾄ\r\n" },
    { "accented", "/\r\nC:\\Çafé\\Résumé\r\nA:\\Sauvegardes à jour\r\n" },
    { "Korean and emoji", "/O\r\nC:\\사진\\😀\r\nA:\\🗂\r\n" },
    { "ASCII only", "/\r\nC:\\DATA\r\nA:\\\r\n" },
    { "empty", "" },
};

TEST(ScriptEncodingTest, ShiftJisScriptsAreReadInTheCodePage)
{
    for (unsigned codePage : { 932u, 1252u }) {
        CodePageScope scope(codePage);
        for (const Script& script : kShiftJisScripts) {
            const ScriptText text = ScriptTextOf(script.bytes);
            EXPECT_EQ(ScriptEncoding::CodePage, text.encoding) << script.what << ", code page " << codePage;
            EXPECT_EQ(script.bytes, text.lines) << script.what << ": every byte stays";
        }
    }
}

TEST(ScriptEncodingTest, Utf8ScriptsAreReadAsUtf8WithOrWithoutAByteOrderMark)
{
    for (unsigned codePage : { 932u, 1252u }) {
        CodePageScope scope(codePage);
        for (const Script& script : kUtf8Scripts) {
            for (const std::string mark : { "", "\xEF\xBB\xBF" }) {
                const ScriptText text = ScriptTextOf(mark + script.bytes);
                EXPECT_EQ(ScriptEncoding::Utf8, text.encoding) << script.what << ", mark " << mark.size();
                EXPECT_EQ(script.bytes, text.lines) << script.what << ": the mark alone is dropped";
            }
        }
    }
    // Only the first mark is the file's; a second is text (and makes the
    // option line invalid, as any byte before the slash does).
    EXPECT_EQ("\xEF\xBB\xBF/\r\n", ScriptTextOf("\xEF\xBB\xBF\xEF\xBB\xBF/\r\n").lines);
}

TEST(ScriptEncodingTest, OneBadByteAnywhereMakesTheWholeScriptCodePage)
{
    // The decision is the whole text's: a UTF-8 script with one Shift-JIS
    // line in its last job is read in the code page, every line of it.
    const std::string utf8Job = "/\r\nC:\\写真\r\nA:\\\r\n";
    const std::string shiftJisJob = "/\r\nD:\\\x95\\\r\nA:\\\r\n";  // D:\表
    EXPECT_EQ(ScriptEncoding::Utf8, ScriptTextOf(utf8Job + utf8Job).encoding);
    EXPECT_EQ(ScriptEncoding::CodePage, ScriptTextOf(utf8Job + shiftJisJob).encoding);
    EXPECT_EQ(ScriptEncoding::CodePage, ScriptTextOf(shiftJisJob + utf8Job).encoding);
    // A UTF-8 sequence cut by the end of the file.
    EXPECT_EQ(ScriptEncoding::CodePage, ScriptTextOf(utf8Job + "/\r\nC:\\\xE5\x86").encoding);
}

TEST(ScriptEncodingTest, TheTextEndsAtCtrlZ)
{
    // What follows a Ctrl-Z is not read, and has no say in the encoding.
    const ScriptText utf8 = ScriptTextOf("/\r\nC:\\写真\r\nA:\\\r\n\x1A\x95\\\xFF");
    EXPECT_EQ(ScriptEncoding::Utf8, utf8.encoding);
    EXPECT_EQ("/\r\nC:\\写真\r\nA:\\\r\n", utf8.lines);
    const ScriptText codePage = ScriptTextOf("/\r\nC:\\\x95\\\r\n\x1A" "A:\\\r\n");
    EXPECT_EQ(ScriptEncoding::CodePage, codePage.encoding);
    EXPECT_EQ("/\r\nC:\\\x95\\\r\n", codePage.lines);
    EXPECT_EQ(ScriptEncoding::Utf8, ScriptTextOf("\xEF\xBB\xBF\x1A\xFF").encoding);
    EXPECT_EQ("", ScriptTextOf("\xEF\xBB\xBF\x1A\xFF").lines);
}

TEST(ScriptEncodingTest, ShiftJisThatIsWellFormedUtf8IsReadAsUtf8)
{
    // What the rule cannot tell apart: Shift-JIS text whose every byte
    // above 7F happens to form UTF-8. No single Shift-JIS character between
    // ASCII bytes does; these runs of two do, and a script holding nothing
    // else is read as UTF-8 (its paths then name other folders).
    const Script misread[] = {
        // 遙子 and 凜子, names: a level-2 kanji (EA A1) and 子 (8E 71)
        // read as U+A84E and "q".
        { "D:\\遙子", "/\r\nD:\\\xEA\xA1\x8Eq\r\nA:\\\xEA\xA3\x8Eq\r\n" },
        // ﾘｽﾄｱ, half-width katakana in pairs C2..DF A1..BF.
        { "A:\\ﾘｽﾄｱ", "/\r\nC:\\\r\nA:\\\xD8\xBD\xC4\xB1\r\n" },
    };
    for (const Script& script : misread)
        EXPECT_EQ(ScriptEncoding::Utf8, ScriptTextOf(script.bytes).encoding) << script.what;
}

}  // namespace
