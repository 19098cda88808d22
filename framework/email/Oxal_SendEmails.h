#pragma once

#include <Oxal_FormF.h>

#include <QString>

class QAction;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolBar;
class TOxalComboBox;
class TOxalEmailInfo;
class TOxalEmailPreview;
class TOxalHTMLSBar;
class TOxalTextListBoxWBtn;

// The base window for sending one text to many receivers: the subject, one
// message per receiver or in groups (in To, Cc or Bcc), a plain or an HTML
// text with its preview, the attachment files, the notes of the last run and
// its progress. Its choices and texts are kept per user: the keys of
// IniSection in the user settings file, the files in the section with
// "_FILES" appended, the plain text in a file of the private folder.
class TOxalSendEmailF : public TOxalFormF
{
    Q_OBJECT
public:
    static const QString DefaultPlainTextFile;
    enum TPage { PlainTextPage, HTMLPage, PreviewPage, NotesPage };

    explicit TOxalSendEmailF(QWidget *parent = nullptr);

    // Breaking off and saving hidden, the choices filled, the attachment
    // buttons bound.
    virtual void Init_Form();

    void LoadFromLocalIni();
    void Save2LocalIni();
    // The chosen HTML file loaded; a cancel changes nothing.
    void DoSelectHTMLExecute();
    void Load_HTMLFiles(const QString &FileName);
    // The preview: the HTML for kind 1, the plain text with "<br>" line
    // breaks for kind 2.
    void TextCBChange();
    void BlockCBChange();
    void LBListBoxButtonClicked(int BtnIntValue);
    // The settings dialog over the job; true when it closed with "Εφαρμογή".
    bool Edit_EmailSettings(TOxalEmailInfo &AInfo, const QString &ACaption);
    // One line on the notes page, which then comes forward.
    void AddSendNote(const QString &line);

    // The plain text's file in the private folder.
    QString PlainTextFileName() const;

    QToolBar *ToolBar;
    QLineEdit *SubjectEd;
    TOxalComboBox *BlockCB;
    TOxalComboBox *BlockKindCB;
    TOxalComboBox *TextCB;
    TOxalTextListBoxWBtn *LB;
    QTabWidget *Pages;
    QPlainTextEdit *Textmemo;
    QPushButton *ClearTextB;
    QPlainTextEdit *HTMLMemo;
    TOxalEmailPreview *HV1;
    QPlainTextEdit *ErrMemo;
    TOxalHTMLSBar *SBar;
    QString ASCIITextFN;
    QString LoadedHTMLFN;
    bool proc_continue = false;

    QAction *DoSend2OL;
    QAction *DoBreakL;
    QAction *DoExitL;
    QAction *DoSendDirectL;
    QAction *DoSettingsL;
    QAction *DoTestL;
    QAction *DoSelectHTML;
    QAction *DoSaveL;

    // The status bar's panels: the run's word and its progress.
    static constexpr int ProgressInfoPanel = 0;
    static constexpr int ProgressPanel = 1;

private:
    void buildLayout();
    QWidget *choicesPanel();
    void fillChoices();
    void addAttachment();
};
