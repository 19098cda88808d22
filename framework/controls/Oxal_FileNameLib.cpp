/*
 * Splits command lines into tokens, tests and quotes file names, and rebuilds paths from the names
 * found on disk. A small scanner does the splitting: it moves a position through the text and
 * returns one token at a time until an empty one. Clipping a file name uses the same split and
 * keeps just the first token.
 */
#include "Oxal_FileNameLib.h"

#include <QFileInfo>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

bool fileNameIsSpace(QChar c)
{
    // Character 0 is not counted as a blank, yet it ends a token; standing before one, it gives an
    // empty token and so ends the list.
    return c.unicode() >= 1 && c.unicode() <= 32;
}

// Skips what stands before a token: blanks, control characters and empty
// pairs of quotes.
qsizetype fileNameTokenStart(const QString &text, qsizetype at)
{
    while (at < text.size()) {
        if (fileNameIsSpace(text.at(at)))
            ++at;
        else if (text.mid(at, 2) == u"\"\""_s)
            at += 2;
        else
            break;
    }
    return at;
}

// Reads the token from `at` and moves `at` past it.
QString fileNameNextToken(const QString &text, qsizetype &at)
{
    at = fileNameTokenStart(text, at);
    QString token;
    bool quoted = false;
    // A quote may open and close inside a token: a"b c"d gives the single token ab cd. An unclosed
    // quote runs to the end of the text.
    for (; at < text.size(); ++at) {
        const QChar c = text.at(at);
        if (c == u'"')
            quoted = !quoted;
        else if (quoted || c.unicode() > 32)
            token.append(c);
        else
            break;
    }
    return token;
}

QStringList fileNameTokens(const QString &text)
{
    QStringList tokens;
    qsizetype at = 0;
    for (QString token = fileNameNextToken(text, at); !token.isEmpty(); token = fileNameNextToken(text, at))
        tokens.append(token);
    return tokens;
}

} // namespace

QString Oxal_ClipFileName(const QString &Text)
{
    // Tested before splitting, so that an existing "/tmp/my file.txt" is not cut down to
    // "/tmp/my".
    if (QFileInfo(Text).isFile())
        return Text;
    QString exeName;
    QString params;
    Oxal_SplitCommandLine(Text, exeName, params);
    return exeName;
}

QString Oxal_QuoteFileName(const QString &Name)
{
    if (Name.contains(u' ') && !Name.startsWith(u'"'))
        return u'"' + Name + u'"';
    return Name;
}

bool Oxal_ValidFileName(const QString &Name)
{
    static const QString forbidden = u"<>\"[]|"_s;
    if (Name.isEmpty())
        return false;
    return std::none_of(Name.cbegin(), Name.cend(), [](QChar c) { return forbidden.contains(c); });
}

void Oxal_SplitCommandLine(const QString &CmdLine, QString &ExeName, QString &Params)
{
    QStringList tokens = fileNameTokens(CmdLine);
    ExeName = tokens.isEmpty() ? QString() : tokens.takeFirst();
    // The scanner dropped the quotes, so they are put back where a blank needs them: prog "a b" c
    // gives prog and "a b" c.
    for (QString &token : tokens) {
        if (token.contains(u' '))
            token = u'"' + token + u'"';
    }
    Params = tokens.join(u' ');
}

QString Oxal_LongFileName(const QString &Path)
{
    const QFileInfo info(Path);
    return info.exists() ? info.fileName() : QString();
}

QString Oxal_ShortFileName(const QString &Path)
{
    return Oxal_LongFileName(Path);
}

QString Oxal_LongPathName(const QString &Path)
{
    QString result;
    QString rest = Path;
    // Each round looks up the whole remaining path, then cuts its last part. If "/usr" exists but
    // "/usr/x" does not, "/usr/x/lib" gives "/usr//". Whatever stands before the first slash is
    // kept as it is.
    for (qsizetype slash = rest.lastIndexOf(u'/'); slash >= 0; slash = rest.lastIndexOf(u'/')) {
        result.prepend(u'/' + Oxal_LongFileName(rest));
        rest.truncate(slash);
    }
    return rest + result;
}

QString Oxal_ShortPathName(const QString &Path)
{
    return Oxal_LongPathName(Path);
}

QString Oxal_NextDelimItem(const QString &S, int &Pos, const QString &Delims)
{
    const int start = qMax(Pos, 0);
    int end = start;
    while (end < S.size() && !Delims.contains(S.at(end)))
        ++end;
    // For "a;" the first call leaves Pos at 2, the size of S, and the second at 3, so a caller can
    // stop once Pos exceeds the size.
    Pos = end + 1;
    return S.mid(start, end - start);
}
