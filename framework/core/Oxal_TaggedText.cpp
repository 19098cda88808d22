/*
 * Reads and replaces values kept in a larger text as <tag>value</tag>. Each call builds a
 * TagBlock, which finds the first opening and the first closing tag, and then works from those
 * positions. Set_TagStrValue changes a whole block where it stands, while Oxal_SetTagValue takes
 * it out and writes it anew at the end.
 */
#include "Oxal_TaggedText.h"

#include "Oxal_CoreLib1.h"
#include "Oxal_SafeConvert.h"
#include "Oxal_SqlDateCondition.h"

#include <QString>

namespace {

// The positions describe the text as it was when the block was built and are stale after an edit
// before them. The fields are initialised in the order declared, so open and close must stay ahead
// of the positions searched with them.
struct TagBlock
{
    QString open;
    QString close;
    qsizetype openAt;
    qsizetype closeAt;

    TagBlock(const QString &text, const QString &tag)
        : open(u'<' + tag + u'>'), close(QStringLiteral("</") + tag + u'>'),
          openAt(text.indexOf(open)), closeAt(text.indexOf(close))
    {
    }

    // A missing tag has position -1 and fails one of the two tests.
    bool isWhole() const { return openAt >= 0 && closeAt >= openAt + open.size(); }
    qsizetype end() const { return closeAt + close.size(); }
    QString written(const QString &value) const { return open + value + close; }
};

// A tag without its partner (or a closing tag before the opening one) is
// taken out, the later one first so that the earlier position stays right.
void removeStrayTags(QString &text, const TagBlock &block)
{
    if (block.closeAt > block.openAt) {
        text.remove(block.closeAt, block.close.size());
        if (block.openAt >= 0)
            text.remove(block.openAt, block.open.size());
        return;
    }
    if (block.openAt >= 0)
        text.remove(block.openAt, block.open.size());
    if (block.closeAt >= 0)
        text.remove(block.closeAt, block.close.size());
}

} // namespace

QString Get_TagStrValue(const QString &text, const QString &tag)
{
    const TagBlock block(text, tag);
    // A missing block and an empty value both give an empty text.
    if (!block.isWhole())
        return {};
    const qsizetype start = block.openAt + block.open.size();
    return text.mid(start, block.closeAt - start).trimmed();
}

QString Oxal_GetTagValue(const QString &text, const QString &tag)
{
    return Get_TagStrValue(text, tag);
}

double Oxal_GetTagFloatValue(const QString &text, const QString &tag)
{
    return Oxal_Safe_StrToFloat(Get_TagStrValue(text, tag));
}

void Set_TagStrValue(QString &text, const QString &tag, const QString &value)
{
    const TagBlock block(text, tag);
    if (block.isWhole()) {
        // An empty value removes the block together with its tags.
        text.replace(block.openAt, block.end() - block.openAt, value.isEmpty() ? QString() : block.written(value));
        return;
    }
    removeStrayTags(text, block);
    if (!value.isEmpty())
        text += block.written(value);
}

void Oxal_SetTagValue(QString &text, const QString &tag, const QString &value)
{
    const TagBlock block(text, tag);
    if (block.isWhole())
        text.remove(block.openAt, block.end() + 1 - block.openAt);
    // An empty value is still written, as a pair of tags with nothing between them.
    text += block.written(value);
}

void Oxal_SetTagFloatValue(QString &text, const QString &tag, double value)
{
    // Always three decimals: 2.5 becomes "2.500", then "2,500" where the locale uses a comma.
    QString number = Oxal_FloatToSQLStrDec(3, diFirebird, value);
    number.replace(u'.', Oxal_LocaleDecimalSeparator());
    Oxal_SetTagValue(text, tag, number);
}
