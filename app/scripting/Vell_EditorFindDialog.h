#pragma once

#include <QDialog>
#include <QTextDocument>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TEditorFrame;

// The find and replace dialog of the script windows, not modal: it works on
// whichever editor tab is current when a button is pressed. Its options
// also steer the incremental search.
class TEditorFindDialog : public QDialog
{
    Q_OBJECT
public:
    using TEditorSource = std::function<TEditorFrame *()>;

    TEditorFindDialog(TEditorSource editor, QWidget *parent = nullptr);

    // Replace mode shows the replacement and its buttons.
    void SetReplaceMode(bool on);
    QTextDocument::FindFlags Flags() const;

    void FindNextClick();
    void ReplaceClick();
    void ReplaceAllClick();

    QLineEdit *FindEd;
    QLineEdit *ReplaceEd;
    QCheckBox *MatchCaseCh;
    QCheckBox *WholeWordsCh;
    QCheckBox *BackwardsCh;
    QPushButton *FindNextB;
    QPushButton *ReplaceB;
    QPushButton *ReplaceAllB;
    QLabel *ResultLabel;

private:
    void showResult(bool found);

    TEditorSource m_editor;
    QLabel *m_replaceCaption;
};
