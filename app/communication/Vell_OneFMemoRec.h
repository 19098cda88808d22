#pragma once

#include <Vell_OneRecF.h>

class QComboBox;
class QPlainTextEdit;
class QTextEdit;
class TOxalFormattedEdit;
class TOxalHTMLSBar;
class TOxalKbmClientQuery;

// A record card carrying a formatted-text editor with its tool bar, and the
// steps that clear the editor and move its text to and from a column of a
// query, as RTF or as plain text. It overrides none of the card's steps: a
// concrete card calls Init_Form_Edit from its constructor and decides when
// to clear, load and store the text.
class TOneFMemoRecF : public TVell_OneRecF
{
    Q_OBJECT
public:
    static constexpr int TextMargin = 5;

    explicit TOneFMemoRecF(QWidget *parent = nullptr);
    ~TOneFMemoRecF() override;

    // The screen's fonts into the font combo, then an empty text.
    void Init_Form_Edit();
    // An empty text for a new record: margins 5, the tool bar in line.
    void New_RV();
    // The column's RTF into the editor; an empty column changes nothing, and
    // RTF the reader refuses leaves the editor empty after telling the user.
    void Get_Rtf_From_BlobField(TOxalKbmClientQuery &query, const QString &fieldName);
    // The whole text as RTF into the column of the row being edited.
    void Set_RTF_To_BlobField(TOxalKbmClientQuery &query, const QString &fieldName);
    // The plain text into TextMemo (each line in its search form when
    // searchable) and into the query's ":Name" parameter; false on any
    // failure, a statement without that parameter included.
    bool Set_RVText_ToMemo(TOxalKbmClientQuery &query, const QString &name, bool searchable);
    // The column's plain text into the editor, a paragraph per line, in the
    // editor's base format; an empty column changes nothing.
    void Get_Text_From_BlobField(TOxalKbmClientQuery &query, const QString &fieldName);

    TOxalFormattedEdit *const Editor;
    QTextEdit *const rve;
    QComboBox *const cmbFont;
    QComboBox *const cmbFontSize;
    QString &FontName;
    int &FontSize;
    bool &Ignore_Memo_Changes;
    QPlainTextEdit *const TextMemo;
    TOxalHTMLSBar *const SBar;

private:
    void prepareForText();
};
