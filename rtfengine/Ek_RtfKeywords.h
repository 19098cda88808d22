#pragma once

class QByteArray;

// What the RTF fragment inserter does with each control word it meets.
namespace EkRtfKeywords {

enum Action : unsigned char {
    Drop = 0, Copy = 1, Renumber = 2, ParagraphOrBinary = 3, DefaultFont = 4,
    SkipGroup = 5, CopyGroup = 6, MergeTable = 7, TableWord = 8,
};

struct Keyword {
    const char *name;
    unsigned char action;
    unsigned short subCode;
};

// The entry of a control word written with its backslash, any letter case; nullptr when none.
const Keyword *find(const QByteArray &controlWord);

} // namespace EkRtfKeywords
