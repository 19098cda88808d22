#pragma once

#include <Vell_FormF.h>

#include <QStringList>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TOxalHTMLabel;

// The picker over the folders where a file of the sought name was found: a
// notice when there is one folder, a choice among synonyms when there are
// several. The file of a selected folder can be opened to look at before
// choosing, and the folder itself shown.
class TSelectFromFoundF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = 999999;
    static constexpr int ResultOk = 1;
    static constexpr int ResultAbort = 3;

    explicit TSelectFromFoundF(QWidget *parent = nullptr);

    // The folders in the order found; the section, captions and height follow
    // from how many there are.
    void init_Form(const QString &Name, const QString &Companion, const QStringList &Folders);
    // The selected folder with the name: the first folder selected when none is.
    void ShowFullName();
    void LB1Click();
    void OKBClick();
    void ShowBClick();
    void OxalBitBtn1Click();
    void OxalBitBtn2Click();
    void FormClose(TOxalCloseAction &Action) override;

    QString fname;
    QString AS2;
    QString Back_Res;

    QWidget *TopPanel;
    QPlainTextEdit *WantedEd;
    QWidget *Listpanel;
    QLabel *InfoLab;
    TOxalHTMLabel *MultiLab;
    QListWidget *LB1;
    QWidget *FullPanel;
    QPlainTextEdit *FullFNameEd;
    QWidget *ActPanel;
    QPushButton *OKB;
    QPushButton *OxalBitBtn1;
    QPushButton *ShowB;
    QPushButton *OxalBitBtn2;

private:
    QString selectedFolder() const;
};

// Shows the picker over the folders of the last search; the chosen folder,
// or an empty text when the user cancels.
QString Vell_SelectFromFound(const QString &Name, const QString &Companion);
