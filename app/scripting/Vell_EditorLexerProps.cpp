/*
 * Edits the rule styles of one lexer on a private copy taken from the shared TEditorStyles. Each
 * change of colour, bold or italic goes into the copy at the current row, and the list is then
 * rebuilt from it, so the list always shows what accepting would store. Accepting hands the whole
 * copy back to the shared styles; cancelling simply drops it. List rows and m_styles share one
 * index.
 */
#include "Vell_EditorLexerProps.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TEditorLexerPropsDialog::TEditorLexerPropsDialog(TEditorLexer lexer, QWidget *parent)
    : QDialog(parent)
    , RulesList(new QListWidget(this))
    , ColourB(new QPushButton(u"Colour..."_s, this))
    , BoldOn(new QCheckBox(u"Bold"_s, this))
    , ItalicOn(new QCheckBox(u"Italic"_s, this))
    , DefaultsB(new QPushButton(u"Defaults"_s, this))
    , m_lexer(lexer)
    , m_styles(TEditorStyles::Shared().Styles(lexer))
{
    setObjectName(u"LexerPropsDlg"_s);
    setWindowTitle(u"Lexer Properties - "_s + Vell_EditorLexerName(lexer));
    RulesList->setObjectName(u"RulesList"_s);
    // The rules are seen on the background their editor has.
    if (lexer == TEditorLexer::PascalScript)
        RulesList->setStyleSheet(u"QListWidget { background: black; }"_s);
    auto *choices = new QVBoxLayout;
    choices->addWidget(ColourB);
    choices->addWidget(BoldOn);
    choices->addWidget(ItalicOn);
    choices->addStretch();
    choices->addWidget(DefaultsB);
    auto *middle = new QHBoxLayout;
    middle->addWidget(RulesList, 1);
    middle->addLayout(choices);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(middle);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(RulesList, &QListWidget::currentRowChanged, this, &TEditorLexerPropsDialog::showCurrent);
    connect(ColourB, &QPushButton::clicked, this, &TEditorLexerPropsDialog::chooseColour);
    connect(BoldOn, &QCheckBox::toggled, this, &TEditorLexerPropsDialog::currentChanged);
    connect(ItalicOn, &QCheckBox::toggled, this, &TEditorLexerPropsDialog::currentChanged);
    // Resets only the dialog's copy, for all rules at once; the shared styles stay as they are
    // until the dialog is accepted.
    connect(DefaultsB, &QPushButton::clicked, this, [this] {
        m_styles = TEditorStyles::DefaultStyles(m_lexer);
        showRules();
    });
    showRules();
    // The first showRules finds no current row and leaves the controls disabled; choosing a row
    // enables them through showCurrent.
    RulesList->setCurrentRow(0);
}

void TEditorLexerPropsDialog::showRules()
{
    // Clearing the list loses the current row, so it is remembered here and set again once the
    // items are back.
    const int current = RulesList->currentRow();
    RulesList->clear();
    for (const TEditorStyle &style : m_styles) {
        auto *item = new QListWidgetItem(style.rule, RulesList);
        item->setForeground(style.colour);
        QFont font = item->font();
        font.setBold(style.bold);
        font.setItalic(style.italic);
        item->setFont(font);
    }
    RulesList->setCurrentRow(current);
    // Called directly as well, since setCurrentRow sends no signal when the row does not change,
    // as on the first call with -1.
    showCurrent();
}

void TEditorLexerPropsDialog::showCurrent()
{
    const int row = RulesList->currentRow();
    const bool any = row >= 0 && row < m_styles.size();
    ColourB->setEnabled(any);
    BoldOn->setEnabled(any);
    ItalicOn->setEnabled(any);
    if (!any)
        return;
    // setChecked sends toggled, which runs currentChanged. Without this flag, going from a bold
    // italic rule to a plain one would clear Bold first and then store the Italic box, still
    // checked, into the plain rule.
    m_showing = true;
    BoldOn->setChecked(m_styles.at(row).bold);
    ItalicOn->setChecked(m_styles.at(row).italic);
    m_showing = false;
}

void TEditorLexerPropsDialog::currentChanged()
{
    const int row = RulesList->currentRow();
    if (m_showing || row < 0 || row >= m_styles.size())
        return;
    m_styles[row].bold = BoldOn->isChecked();
    m_styles[row].italic = ItalicOn->isChecked();
    showRules();
}

void TEditorLexerPropsDialog::SetCurrentColour(const QColor &colour)
{
    const int row = RulesList->currentRow();
    // The colour dialog returns an invalid colour when cancelled, and the rule then keeps its own.
    if (!colour.isValid() || row < 0 || row >= m_styles.size())
        return;
    m_styles[row].colour = colour;
    showRules();
}

void TEditorLexerPropsDialog::chooseColour()
{
    const int row = RulesList->currentRow();
    if (row < 0 || row >= m_styles.size())
        return;
    SetCurrentColour(QColorDialog::getColor(m_styles.at(row).colour, this, m_styles.at(row).rule));
}

void TEditorLexerPropsDialog::accept()
{
    // The only place where the dialog changes the shared styles.
    TEditorStyles::Shared().SetStyles(m_lexer, m_styles);
    QDialog::accept();
}
