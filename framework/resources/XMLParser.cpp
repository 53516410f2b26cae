/*
 * Pulls one XML item at a time from a file opened through the archive layer. OpenDocument chooses
 * a byte, UTF-8 or UTF-16 reader from the leading mark. NextChar serves pushed-back characters
 * before the reader's, and ReadItem feeds each one to ScanChar until a start tag, end tag, text,
 * instruction or comment is complete. mSectionPath keeps the open elements across items, and a
 * self-closing tag yields a start item followed by a synthesized end item.
 */
#include "framework/resources/XMLParser.h"

#include "framework/files/PakFile.h"
#include "framework/resources/XMLEntities.h"

#include <cstdio>

namespace Quib
{

namespace
{

// Text, element names, and instruction and comment bodies keep only this low byte of each
// character; attribute names and values go through Narrow instead.
char Low8(char16_t character)
{
    return static_cast<char>(character & 0xFF);
}

// White space as the scanner sees it: judged on the low 8 bits only.
bool IsScanSpace(char16_t character)
{
    unsigned low = character & 0xFF;
    return low == ' ' || (low >= '\t' && low <= '\r');
}

bool IsWideSpace(char16_t character)
{
    return character == ' ' || (character >= '\t' && character <= '\r');
}

// Attribute names and values reach the item as 8-bit text only when every
// character fits in 8 bits; otherwise they arrive empty.
std::string Narrow(const std::u16string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char16_t character : text)
    {
        if (character > 0xFF)
            return std::string();
        out += static_cast<char>(character);
    }
    return out;
}

// The text with its entities decoded, narrowed; most texts have none to decode.
std::string NarrowDecoded(const std::u16string& text)
{
    if (text.find(u'&') == std::u16string::npos)
        return Narrow(text);
    return Narrow(DecodeXmlEntitiesWide(text));
}

} // namespace

XMLParser::XMLParser() = default;

XMLParser::~XMLParser()
{
    CloseFile();
}

void XMLParser::CloseFile()
{
    if (mFile)
    {
        PakFileClose(mFile);
        mFile = nullptr;
    }
}

void XMLParser::RecordError(const std::string& text)
{
    mHasFailed = true;
    mErrorText = text;
}

void XMLParser::ResetState()
{
    mSectionPath.clear();
    mLineNumber = 1;
    mHasFailed = false;
    mErrorText.clear();
    mStartOfStream = true;
    mByteSwap = false;
}

bool XMLParser::OpenDocument(const std::string& name)
{
    // The previous file is dropped first, so after a failed open every read returns false at once.
    CloseFile();
    mFile = PakFileOpen(name, "r");
    if (!mFile)
    {
        // A failed open leaves the line number at 0 and skips ResetState, so the name and section
        // path of the previous document remain.
        mLineNumber = 0;
        RecordError("Unable to open file " + name);
        return false;
    }

    if (!mFixedReader)
    {
        // The size decides which marks can be probed: two bytes for UTF-16, three for UTF-8; with
        // no mark, each byte is one character.
        PakFileSeek(mFile, 0, SEEK_END);
        long size = PakFileTell(mFile);
        PakFileSeek(mFile, 0, SEEK_SET);
        mGetChar = &XMLParser::ReadByteChar;
        uint8_t mark[3] = {};
        if (size >= 2)
        {
            // Units are assembled low byte first, so FF FE reads as 0xFEFF and FE FF as 0xFFFE,
            // for which ReadUtf16Char turns on byte swapping; each probe rewinds, and the chosen
            // reader drops the mark when it reads it again.
            if (PakFileRead(mark, 1, 2, mFile) == 2 &&
                ((mark[0] == 0xFF && mark[1] == 0xFE) || (mark[0] == 0xFE && mark[1] == 0xFF)))
                mGetChar = &XMLParser::ReadUtf16Char;
            PakFileSeek(mFile, 0, SEEK_SET);
        }
        if (mGetChar == &XMLParser::ReadByteChar && size >= 3)
        {
            if (PakFileRead(mark, 1, 3, mFile) == 3 && mark[0] == 0xEF && mark[1] == 0xBB && mark[2] == 0xBF)
                mGetChar = &XMLParser::ReadUtf8Char;
            PakFileSeek(mFile, 0, SEEK_SET);
        }
    }

    mBlockRead = mBlockEnd = 0;
    mDocumentName = name;
    ResetState();
    // Characters pushed back for the previous document must not leak into this one.
    mPushedBack.clear();
    return true;
}

int XMLParser::NextByte()
{
    if (mBlockRead == mBlockEnd)
    {
        mBlockRead = 0;
        // A zero-byte read is the end; each later call asks the file again.
        mBlockEnd = PakFileRead(mBlock.data(), 1, mBlock.size(), mFile);
        if (mBlockEnd == 0)
            return -1;
    }
    return mBlock[mBlockRead++];
}

bool XMLParser::ReadByteChar(char16_t& character, bool&)
{
    int byte = NextByte();
    if (byte < 0)
        return false;
    character = static_cast<char16_t>(byte);
    return true;
}

bool XMLParser::ReadUtf8Char(char16_t& character, bool& invalid)
{
    static constexpr unsigned kMasks[] = {0xC0, 0xE0, 0xF0, 0xF8, 0xFC};
    for (;;)
    {
        int lead = NextByte();
        if (lead < 0)
            return false;
        if (lead < 0x80)
        {
            character = static_cast<char16_t>(lead);
            return true;
        }
        if ((lead & 0xC0) != 0xC0)
        {
            invalid = true;
            return false;
        }
        int continuations = -1;
        // Counts continuation bytes from the lead: 110xxxxx gives 1, 1110xxxx gives 2, 11110xxx
        // gives 3, and 111110xx gives 4; leads FC to FF match none and are invalid.
        for (int i = 0; i < 5; ++i)
        {
            if ((lead & kMasks[i]) == ((kMasks[i] << 1) & kMasks[i]))
            {
                continuations = i;
                break;
            }
        }
        if (continuations <= 0)
        {
            invalid = true;
            return false;
        }
        // Keeps the lead's data bits: for C3 A9, 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = 0xE9.
        uint32_t value = lead & ~kMasks[continuations] & 0xFF;
        int first = 0;
        for (int i = 0; i < continuations; ++i)
        {
            int next = NextByte();
            if (next < 0 || (next & 0xC0) != 0x80)
            {
                invalid = true;
                return false;
            }
            if (i == 0)
                first = next;
            value = (value << 6) | (next & 0x3F);
        }
        // A form is overlong when a shorter one could hold the value: leads C0 and C1, E0 followed
        // by a byte below A0, F0 below 90, and F8 below 88.
        bool overlong = (continuations == 1 && (lead & 0x3E) == 0) ||
                        (continuations == 2 && (lead & 0x1F) == 0 && (first & 0x20) == 0) ||
                        (continuations == 3 && (lead & 0x0F) == 0 && (first & 0x30) == 0) ||
                        (continuations == 4 && (lead & 0x07) == 0 && (first & 0x38) == 0);
        if (overlong || (value >= 0xD800 && value <= 0xDFFF) || value == 0xFFFE || value == 0xFFFF)
        {
            invalid = true;
            return false;
        }
        // The UTF-8 mark probed by OpenDocument decodes to 0xFEFF and is skipped here.
        if (value == 0xFEFF && mStartOfStream)
        {
            mStartOfStream = false;
            continue;
        }
        character = static_cast<char16_t>(value & 0xFFFF);
        return true;
    }
}

bool XMLParser::ReadUtf16Unit(char16_t& unit)
{
    const int low = NextByte();
    if (low < 0)
        return false;
    const int high = NextByte();
    if (high < 0)
        return false;
    unit = static_cast<char16_t>(low | (high << 8));
    return true;
}

bool XMLParser::ReadUtf16Char(char16_t& character, bool&)
{
    char16_t unit = 0;
    for (;;)
    {
        if (!ReadUtf16Unit(unit))
            return false;
        // Only a document's first unit is checked for a mark: 0xFEFF keeps the byte order, 0xFFFE
        // swaps every unit after it, and any other unit is a character read unswapped.
        if (!mStartOfStream)
            break;
        mStartOfStream = false;
        if (unit == 0xFEFF)
            mByteSwap = false;
        else if (unit == 0xFFFE)
            mByteSwap = true;
        else
            break;
    }
    auto swapped = [this](char16_t value)
    { return mByteSwap ? static_cast<char16_t>((value >> 8) | (value << 8)) : value; };
    unit = swapped(unit);
    if (unit >= 0xD800 && unit < 0xDC00)
    {
        char16_t second = 0;
        if (!ReadUtf16Unit(second))
            return false;
        second = swapped(second);
        if (second < 0xDC00 || second > 0xDFFF)
            return false;
        character = static_cast<char16_t>(((unit & 0x3F) << 10) | (second & 0x3FF));
        return true;
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF)
        return false;
    character = unit;
    return true;
}

bool XMLParser::NextChar(char16_t& character, bool& invalid)
{
    if (!mFile)
        return false;
    if (!mPushedBack.empty())
    {
        character = mPushedBack.back();
        mPushedBack.pop_back();
    }
    else if (!(this->*mGetChar)(character, invalid))
    {
        return false;
    }
    if (character == '\n')
        ++mLineNumber;
    return true;
}

bool XMLParser::ReadItem(XMLItem* item)
{
    for (;;)
    {
        item->mKind = XML_ITEM_NONE;
        // Copied before scanning, so a start tag's item holds its parent's path.
        item->mSectionPath = mSectionPath;
        item->mValue.clear();
        item->mBody.clear();
        item->mAttributes.clear();
        ScanState& state = mScan;
        state.Reset();

        Step step = Step::More;
        while (step == Step::More)
        {
            char16_t character = 0;
            bool invalid = false;
            if (!NextChar(character, invalid))
            {
                // RecordError keeps only the latest text, so Unexpected End of File replaces
                // Illegal Character when both apply.
                if (invalid)
                    RecordError("Illegal Character");
                if (item->mKind != XML_ITEM_NONE)
                    RecordError("Unexpected End of File");
                return false;
            }
            step = ScanChar(item, state, character);
        }
        if (step == Step::Failed)
            return false;

        // Catches what CloseStartTag left uncommitted, such as the value in <a =x>, which is
        // stored under an empty name.
        if (!state.mAttributeName.empty() || !state.mAttributeValue.empty())
            CommitAttribute(item, state);
        // Names are decoded only here, after the tag is closed, so CloseStartTag and CloseEndTag
        // push and compare raw names.
        item->mValue = DecodeXmlEntities(item->mValue);
        if (item->mKind == XML_ITEM_COMMENT && !mKeepComments)
            continue;
        return true;
    }
}

XMLParser::Step XMLParser::ScanChar(XMLItem* item, ScanState& state, char16_t character)
{
    // Every character goes to the body until the body ends in "-->", which is cut off; "<!-- -->"
    // gives an empty body.
    if (item->mKind == XML_ITEM_COMMENT)
    {
        std::string& body = item->mBody;
        body += Low8(character);
        size_t n = body.size();
        if (character == '>' && n >= 3 && body[n - 2] == '-' && body[n - 3] == '-')
        {
            body.resize(n - 3);
            return Step::Complete;
        }
        return Step::More;
    }
    if (item->mKind == XML_ITEM_INSTRUCTION)
    {
        // The target takes characters until the first white space, and the body takes all the
        // rest, that space included: <?xml v="1"?> gives "xml" and ' v="1"'.
        std::string& target = !item->mBody.empty() || IsWideSpace(character) ? item->mBody : item->mValue;
        target += Low8(character);
        size_t n = target.size();
        if (character == '>' && n >= 2 && target[n - 2] == '?')
        {
            target.resize(n - 2);
            return Step::Complete;
        }
        return Step::More;
    }
    // Only double quotes group; a quote is kept in text but not in a tag, and mQuoteClosed lets
    // OrdinaryChar see that an empty quoted value was given.
    if (character == '"')
    {
        state.mInQuote = !state.mInQuote;
        if (!state.mInQuote)
            state.mQuoteClosed = true;
        if (item->mKind == XML_ITEM_NONE || item->mKind == XML_ITEM_TEXT)
            OrdinaryChar(item, state, character);
        return Step::More;
    }
    if (state.mInQuote)
    {
        OrdinaryChar(item, state, character);
        return Step::More;
    }
    switch (character)
    {
    case '<':
        if (item->mKind == XML_ITEM_TEXT)
        {
            // The '<' is pushed back so the next item starts with it.
            mPushedBack.push_back(character);
            return Step::Complete;
        }
        if (item->mKind == XML_ITEM_NONE)
        {
            item->mKind = XML_ITEM_START;
            return Step::More;
        }
        RecordError("Unexpected '<'");
        return Step::Failed;
    case '>':
        if (item->mKind == XML_ITEM_START)
            return CloseStartTag(item, state);
        if (item->mKind == XML_ITEM_END)
            return CloseEndTag(item);
        RecordError("Unexpected '>'");
        return Step::Failed;
    case '/':
    case '?':
        // A '/' or '?' right after '<' makes an end tag or an instruction; later, as in <a/>, it
        // is ordinary, and CloseStartTag looks for it.
        if (item->mKind == XML_ITEM_START && item->mValue.empty())
        {
            item->mKind = character == '/' ? XML_ITEM_END : XML_ITEM_INSTRUCTION;
            return Step::More;
        }
        break;
    default:
        break;
    }
    if (IsScanSpace(character))
    {
        // White space becomes one pending space, written only before a later ordinary character,
        // so " a \n b " becomes "a b".
        if (!item->mValue.empty())
            state.mPendingSpace = true;
        // A comment starts only when white space follows "<!--"; "<!--x-->" is read as a start
        // tag.
        if (item->mKind == XML_ITEM_START && item->mValue == "!--")
            item->mKind = XML_ITEM_COMMENT;
        return Step::More;
    }
    if (character <= 0x20)
    {
        RecordError("Illegal Character");
        return Step::Failed;
    }
    OrdinaryChar(item, state, character);
    return Step::More;
}

void XMLParser::OrdinaryChar(XMLItem* item, ScanState& state, char16_t character)
{
    if (item->mKind == XML_ITEM_NONE)
        item->mKind = XML_ITEM_TEXT;
    if (item->mKind != XML_ITEM_START)
    {
        if (state.mPendingSpace)
        {
            item->mValue += ' ';
            state.mPendingSpace = false;
        }
        item->mValue += Low8(character);
        return;
    }

    // White space ends the element name and then separates attributes: a new word commits the
    // attribute before it, except '=' itself or the first word after '='; in x = "" y,
    // mQuoteClosed makes y commit x empty rather than become its value.
    if (state.mPendingSpace)
    {
        if (!state.mInAttributes)
            state.mInAttributes = true;
        else if (!state.mAfterEquals)
        {
            if (character != '=')
                CommitAttribute(item, state);
        }
        else if (!state.mAttributeValue.empty() || state.mQuoteClosed)
            CommitAttribute(item, state);
        state.mPendingSpace = false;
    }

    if (!state.mInAttributes)
        item->mValue += Low8(character);
    else if (character == '=')
    {
        state.mAfterEquals = true;
        state.mQuoteClosed = false;
    }
    else if (state.mAfterEquals)
        state.mAttributeValue += character;
    else
        state.mAttributeName += character;
}

void XMLParser::CommitAttribute(XMLItem* item, ScanState& state)
{
    item->SetAttribute(NarrowDecoded(state.mAttributeName), NarrowDecoded(state.mAttributeValue));
    state.mAttributeName.clear();
    state.mAttributeValue.clear();
    state.mAfterEquals = false;
}

XMLParser::Step XMLParser::CloseStartTag(XMLItem* item, ScanState& state)
{
    state.mQuoteClosed = false;
    bool selfClosing = false;
    // Self-closing has three forms: a lone "/" word as in <a />, a '/' ending the last attribute
    // value as in <a x="1"/>, or a '/' ending the name as in <a/>.
    if (state.mAttributeName == u"/")
    {
        // The '/' of "/>" written after white space: not an attribute.
        state.mAttributeName.clear();
        state.mAttributeValue.clear();
        state.mAfterEquals = false;
        selfClosing = true;
    }
    else if (!state.mAttributeName.empty())
    {
        std::string name = NarrowDecoded(state.mAttributeName);
        CommitAttribute(item, state);
        std::string& value = item->mAttributes[name];
        if (!value.empty() && value.back() == '/')
        {
            value.pop_back();
            item->SetAttribute(name, DecodeXmlEntities(value));
            selfClosing = true;
        }
    }
    else if (!item->mValue.empty() && item->mValue.back() == '/')
    {
        item->mValue.pop_back();
        selfClosing = true;
    }

    if (selfClosing)
    {
        // For <a/> this pushes '>', 'a', '/', '<', so the next reads see "</a>" and the caller
        // gets an end item.
        mPushedBack.push_back('>');
        for (auto it = item->mValue.rbegin(); it != item->mValue.rend(); ++it)
            mPushedBack.push_back(static_cast<uint8_t>(*it));
        mPushedBack.push_back('/');
        mPushedBack.push_back('<');
    }
    if (!mSectionPath.empty())
        mSectionPath += '/';
    mSectionPath += item->mValue;
    return Step::Complete;
}

XMLParser::Step XMLParser::CloseEndTag(XMLItem* item)
{
    if (mSectionPath.empty())
    {
        RecordError("Unexpected End");
        return Step::Failed;
    }
    // Only the innermost open element can be closed; on a mismatch the path is left unchanged.
    size_t slash = mSectionPath.rfind('/');
    std::string last = slash == std::string::npos ? mSectionPath : mSectionPath.substr(slash + 1);
    if (item->mValue != last)
    {
        RecordError("End '" + item->mValue + "' Doesn't Match Start '" + last + "'");
        return Step::Failed;
    }
    mSectionPath.resize(slash == std::string::npos ? 0 : slash);
    return Step::Complete;
}

} // namespace Quib
