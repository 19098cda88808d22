#include "Vell_EditorFrame.h"

#include "Vell_EditorGutter.h"
#include "Vell_EditorStyles.h"
#include "Vell_EditorSyncRanges.h"
#include "Vell_PascalHighlighter.h"

#include <Oxal_Alert.h>
#include <Oxal_MessageHook.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QKeyEvent>
#include <QSaveFile>
#include <QTextBlock>
#include <QTimer>

using namespace Qt::StringLiterals;

TEditorFrame::TEditorFrame(QWidget *parent)
    : QPlainTextEdit(parent)
    , m_highlighter(Vell_NewEditorHighlighter(m_lexer, document()))
    , m_gutter(new TEditorGutter(this))
    , m_sync(new TEditorSyncRanges(*this))
    , m_outlineTimer(new QTimer(this))
{
    setObjectName(u"EditorMaster"_s);
    applyLook();
    connect(this, &QPlainTextEdit::blockCountChanged, this, &TEditorFrame::updateGutterWidth);
    connect(this, &QPlainTextEdit::updateRequest, this, &TEditorFrame::updateGutter);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &TEditorFrame::StatusChanged);
    // The gutter offers a sync range on the last line of a selection.
    connect(this, &QPlainTextEdit::selectionChanged, m_gutter, qOverload<>(&QWidget::update));
    connect(this, &QPlainTextEdit::textChanged, this, &TEditorFrame::textEdited);
    connect(&TEditorStyles::Shared(), &TEditorStyles::Changed, this, [this](TEditorLexer lexer) {
        if (lexer == m_lexer) {
            applyColours();
            Q_EMIT StatusChanged();
        }
    });
    setUpOutline();
    connect(document(), &QTextDocument::modificationChanged, this, [this] {
        Q_EMIT TitleChanged(GetTitle());
        Q_EMIT StatusChanged();
    });
    updateGutterWidth();
}

TEditorFrame::~TEditorFrame() = default;

void TEditorFrame::SetLexer(TEditorLexer lexer)
{
    if (lexer == m_lexer)
        return;
    delete m_highlighter;
    m_lexer = lexer;
    m_highlighter = Vell_NewEditorHighlighter(lexer, document());
    if (m_highlighter)
        m_highlighter->SetSpeller(m_speller);
    applyLook();
    UpdateOutline();
    Q_EMIT StatusChanged();
}

void TEditorFrame::applyLook()
{
    applyFont();
    applyColours();
    applyHintColours();
    setLineWrapMode(QPlainTextEdit::NoWrap);
}

void TEditorFrame::applyFont()
{
    QFont font(u"DejaVu Sans Mono"_s);
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(m_options.FontSize * m_zoom / 100.0);
    setFont(font);
    setTabStopDistance(fontMetrics().horizontalAdvance(u' ') * m_options.TabWidth);
    updateGutterWidth();
}

void TEditorFrame::applyColours()
{
    QPalette colours = palette();
    const bool pascal = m_lexer == TEditorLexer::PascalScript;
    colours.setColor(QPalette::Base, pascal ? QColor(Qt::black) : colours.color(QPalette::Window));
    colours.setColor(QPalette::Text, pascal ? TPascalHighlighter::TokenFormat(ptPlain).foreground().color()
                                            : colours.color(QPalette::WindowText));
    setPalette(colours);
}

void TEditorFrame::SetFileName(const QString &name)
{
    m_fileName = name;
    Q_EMIT TitleChanged(GetTitle());
}

bool TEditorFrame::LoadFile(const QString &name, QString *error)
{
    TScriptFileText read;
    if (!Vell_ReadScriptFile(name, read, error))
        return false;
    ShowFile(name, read);
    return true;
}

void TEditorFrame::ShowFile(const QString &name, const TScriptFileText &read)
{
    SetLexer(Vell_EditorLexerForFile(name));
    setPlainText(read.text);
    m_stored = read;
    m_stored.text.clear();
    clearMarks();
    UpdateOutline();
    readFormatting(name);
    m_fileName = QFileInfo(name).absoluteFilePath();
    DbRecID = 0;
    SetModified(false);
    Q_EMIT TitleChanged(GetTitle());
}

bool TEditorFrame::SaveFile(const QString &name)
{
    QFileInfo target(name);
    // The owner's write bit is the file's read-only attribute, whoever runs the program.
    if (target.exists() && !(target.permissions() & QFileDevice::WriteOwner)) {
        if (OxalMessageDlg(u"Do you want to overwrite read only file?"_s, mtaWarning, {OxalCap_Yes, OxalCap_No}, 2) != 1)
            return false;
        QFile::setPermissions(name, QFile::permissions(name) | QFileDevice::WriteOwner);
    }
    // Written beside and put in place at the end, so that a failed write
    // leaves the file on disk as it was.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(Vell_ScriptFileBytes(toPlainText(), m_stored)) < 0 || !file.commit()) {
        OxalMessageDlg(u"Could not save file<br>"_s + name + u"<br>"_s + file.errorString(), mtaError, {OxalCap_Ok}, 1);
        return false;
    }
    m_fileName = target.absoluteFilePath();
    writeFormatting(m_fileName);
    SetModified(false);
    Q_EMIT TitleChanged(GetTitle());
    return true;
}

void TEditorFrame::LoadFromRec(const QString &text, const QString &description)
{
    SetLexer(TEditorLexer::PascalScript); // stored scripts are Pascal Script
    setPlainText(text);
    m_stored = {};
    clearMarks();
    UpdateOutline();
    m_fileName = description;
    SetModified(false);
    Q_EMIT TitleChanged(GetTitle());
}

QString TEditorFrame::CanonicalName(const QString &name)
{
    const QFileInfo info(name);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

bool TEditorFrame::IsTheFile(const QString &name) const
{
    return DbRecID == 0 && !m_fileName.isEmpty() && CanonicalName(m_fileName) == CanonicalName(name);
}

QString TEditorFrame::GetTitle() const
{
    QString title = m_fileName.isEmpty() ? u"Untitled"_s : QFileInfo(m_fileName).fileName();
    if (DbRecID != 0)
        title = m_fileName;
    return IsModified() ? title + u'*' : title;
}

bool TEditorFrame::IsModified() const
{
    return document()->isModified();
}

void TEditorFrame::SetModified(bool modified)
{
    document()->setModified(modified);
}

void TEditorFrame::SetZoom(int percent)
{
    m_zoom = percent;
    applyFont();
}

void TEditorFrame::SetOptions(const TEditorOptions &options)
{
    m_options = options;
    applyFont();
    Q_EMIT StatusChanged();
}

bool TEditorFrame::optionsKey(QKeyEvent *event)
{
    if (isReadOnly() || event->modifiers() & ~Qt::KeypadModifier)
        return false;
    QTextCursor cursor = textCursor();
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && m_options.AutoIndent) {
        const QString line = cursor.block().text();
        qsizetype indent = 0;
        while (indent < line.size() && indent < cursor.positionInBlock() && line.at(indent).isSpace())
            ++indent;
        cursor.insertText(u'\n' + line.left(indent));
        setTextCursor(cursor);
        return true;
    }
    if (event->key() == Qt::Key_Tab && m_options.TabsToBlanks && !cursor.hasSelection()) {
        const int column = cursor.positionInBlock();
        cursor.insertText(QString(m_options.TabWidth - column % m_options.TabWidth, u' '));
        setTextCursor(cursor);
        return true;
    }
    return false;
}

bool TEditorFrame::WordWrap() const
{
    return lineWrapMode() != QPlainTextEdit::NoWrap;
}

void TEditorFrame::SetWordWrap(bool on)
{
    setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

bool TEditorFrame::ShowsNonPrinted() const
{
    return document()->defaultTextOption().flags().testFlag(QTextOption::ShowTabsAndSpaces);
}

void TEditorFrame::SetShowNonPrinted(bool on)
{
    QTextOption option = document()->defaultTextOption();
    QTextOption::Flags flags = option.flags();
    flags.setFlag(QTextOption::ShowTabsAndSpaces, on);
    flags.setFlag(QTextOption::ShowLineAndParagraphSeparators, on);
    option.setFlags(flags);
    document()->setDefaultTextOption(option);
}

int TEditorFrame::CaretLine() const
{
    return textCursor().blockNumber() + 1;
}

int TEditorFrame::CaretColumn() const
{
    return textCursor().positionInBlock() + 1;
}

void TEditorFrame::SetCaret(int line, int column)
{
    const QTextBlock block = document()->findBlockByNumber(qBound(1, line, blockCount()) - 1);
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + qBound(0, column - 1, block.length() - 1));
    setTextCursor(cursor);
    centerCursor();
}

void TEditorFrame::GoToLine(int line)
{
    SetCaret(line, 1);
}

void TEditorFrame::textEdited()
{
    m_outlineTimer->start();
    if (m_errorLine != 0 && toPlainText() != m_textAtError) {
        m_errorLine = 0;
        m_textAtError.clear();
        updateExtraSelections();
        m_gutter->update();
    }
}

void TEditorFrame::keyPressEvent(QKeyEvent *event)
{
    if (incrementalKey(event) || bookmarkKey(event))
        return;
    if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
        setOverwriteMode(!overwriteMode());
        Q_EMIT StatusChanged();
        return;
    }
    autoReplaceBefore(event);
    if (optionsKey(event))
        return;
    QPlainTextEdit::keyPressEvent(event);
}

void TEditorFrame::autoReplaceBefore(QKeyEvent *event)
{
    const QString typed = event->text();
    if (isReadOnly() || typed.size() != 1 || !TEditorAutoReplace::IsTrigger(typed.at(0)) || textCursor().hasSelection())
        return;
    QTextCursor cursor = textCursor();
    const QString word = TEditorAutoReplace::WordBefore(cursor.block().text(), cursor.positionInBlock());
    const QString replacement = m_autoReplace.Replacement(word);
    if (replacement.isEmpty())
        return;
    cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, int(word.size()));
    cursor.insertText(replacement);
    setTextCursor(cursor);
}

void TEditorFrame::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect area = contentsRect();
    m_gutter->setGeometry(QRect(area.left(), area.top(), GutterWidth(), area.height()));
}
