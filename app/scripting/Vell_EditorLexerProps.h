#pragma once

#include "Vell_EditorStyles.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QListWidget;
class QPushButton;

// The styles of one lexer's rules: each rule shown as it is drawn, its
// colour, bold and italic changed in place; accepted, they go to every
// editor of the program.
class TEditorLexerPropsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TEditorLexerPropsDialog(TEditorLexer lexer, QWidget *parent = nullptr);

    QListWidget *RulesList;
    QPushButton *ColourB;
    QCheckBox *BoldOn;
    QCheckBox *ItalicOn;
    QPushButton *DefaultsB;

    const QList<TEditorStyle> &Styles() const { return m_styles; }
    // The colour the colour button gives the current rule.
    void SetCurrentColour(const QColor &colour);
    void accept() override;

private:
    void showRules();
    void showCurrent();
    void currentChanged();
    void chooseColour();

    TEditorLexer m_lexer;
    QList<TEditorStyle> m_styles;
    bool m_showing = false;
};
