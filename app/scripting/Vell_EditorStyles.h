#pragma once

#include "Vell_EditorLexer.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTextCharFormat>

// How one rule of a lexer (reserved words, comments, strings...) is drawn.
struct TEditorStyle
{
    QString rule;
    QColor colour;
    bool bold = false;
    bool italic = false;

    bool operator==(const TEditorStyle &) const = default;
};

// The styles of every lexer's rules, one table for all the editors of the
// program, so that a style changed in one window colours every other.
// "SharedStyles.sst" holds the styles every user of the office starts from,
// "UserStyles.ust" the user's own changes to them.
class TEditorStyles : public QObject
{
    Q_OBJECT
public:
    static TEditorStyles &Shared();

    // The rules in the order of the lexer's token kinds; none for plain text.
    const QList<TEditorStyle> &Styles(TEditorLexer lexer) const;
    static QList<TEditorStyle> DefaultStyles(TEditorLexer lexer);
    // The format of the lexer's token kind `kind` (an index into Styles()).
    const QTextCharFormat &Format(TEditorLexer lexer, int kind) const;
    // The rule whose format this is (a misspelt word's underline aside).
    QString RuleOf(TEditorLexer lexer, const QTextCharFormat &format) const;

    // Rules are taken by name; unknown rules are passed over.
    void SetStyles(TEditorLexer lexer, const QList<TEditorStyle> &styles);
    void ResetToDefaults();

    // The shared file first, then the user's over it; a missing file or a
    // line that cannot be read leaves the styles it would have changed.
    void Load(const QString &sharedFile, const QString &userFile);
    // The shared file keeps what was read from it (the defaults when there
    // was none); the user's file every style that differs from it.
    bool Store(const QString &sharedFile, const QString &userFile) const;

Q_SIGNALS:
    void Changed(TEditorLexer lexer);

private:
    TEditorStyles();
    using TTable = QHash<TEditorLexer, QList<TEditorStyle>>;
    static void readFile(const QString &fileName, TTable &table);
    static bool writeFile(const QString &fileName, const TTable &table, const TTable *baseline);
    void rebuildFormats(TEditorLexer lexer);

    TTable m_shared;
    TTable m_styles;
    QHash<TEditorLexer, QList<QTextCharFormat>> m_formats;
};
