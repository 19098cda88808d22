#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class QLabel;
class TOxalHTMLabel;
class QPlainTextEdit;
class QScrollArea;
class TOxalBitBtn;

// The kind of a message box: the icon it shows. Any other value shows none.
enum TOxalMsgDlgType { mtaWarning = 0, mtaError = 1, mtaInformation = 2, mtaConfirmation = 3, mtaCustom = 4 };

// Button captions in the display language; empty until OxalAlert_Init_Language.
// A leading "^" marks the default button, "&" the access key.
extern QString OxalCap_Ok, OxalCap_Cancel, OxalCap_Retry, OxalCap_Yes, OxalCap_No, OxalCap_Exit, OxalCap_Close,
    OxalCap_GoOn, OxalCap_Continue, OxalCap_DefCancel, OxalCap_DefOk, OxalCap_DefYes, OxalCap_DefNo,
    OxalCap_DefClose, OxalCap_DefExit;

// 1 Greek, 2 English; any other value changes nothing. Also gives the core's
// fixed-button boxes the OK and Cancel captions.
void OxalAlert_Init_Language(int lang);

// The framework's modal message box: mini-HTML text, an icon by kind, one to
// five buttons; the result of exec() is the 1-based number of the button that
// closed it. The routines below build, show and free one box per call; the
// steps are public so that a test can look at a box before it is shown.
class TOxalAlertF : public QDialog
{
    Q_OBJECT
public:
    static constexpr int ButtonPanelHeight = 35;
    static constexpr int ListMaxHeight = 150;
    static constexpr const char *InListMarker = "[OXAL_INLIST]";

    explicit TOxalAlertF(QWidget *parent = nullptr);

    void Setup(int x, int y, int minWidth, int minHeight, const QString &msg, int kind, const QStringList &btns,
               int escBtnNo);
    void SetupMemo(const QString &msg, int kind, const QStringList &btns, int escBtnNo, const QString &memoText,
                   int maxLength);

    void ProcImages();
    void ProcMessage(const QString &msg);
    void Calc_FormDimension();
    void ProcButtons(const QStringList &captions);
    void procPosition();

    int MessageLines() const { return fmsg_lines; }
    int MessageWidth() const { return fmsg_width; }
    bool InListOn() const { return fInListOn; }
    int EscButton() const { return fescbutton; }
    int DefaultButtonIndex() const { return fdefaultbtnidx; }
    const QString &ConvertedMessage() const { return fmsg; }
    TOxalBitBtn *Button(int index) const { return ArrBt.at(index); }
    TOxalBitBtn *DefaultButton() const { return fDefaultButt; }
    TOxalHTMLabel *Label() const { return Label1; }
    QScrollArea *ScrollBox() const { return SB; }
    QWidget *ButtonPanel() const { return BtnPanel; }
    QLabel *Image() const { return TheImage; }
    QPlainTextEdit *Memo() const { return mem1; }
    QString MemoText() const;
    int Wanted_Mem_Height = 0; // 0: 70 pixels

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    QLabel *makeIcon(int left, int size, int standardIcon);
    void chooseIcon();
    int lineHeight() const;
    void placeWithoutIconAt10(QWidget *widget);
    void applyMinimumSizes(int &w, int &textHeight) const;
    void layoutList(int &w, int textHeight);
    void layoutMemo(int &w);
    void layoutPlain(int &w, int textHeight);
    void placeButtons();
    void pressDefault();
    void createMemo(const QString &text, int maxLength);

    int fmin_w = 0;
    int fmin_h = 0;
    int fx = 0;
    int fy = 0;
    int fmsg_lines = 1;
    int fmsg_width = 0;
    int fbtncount = 0;
    int fescbutton = 0;
    int fdefaultbtnidx = -1;
    bool fInListOn = false;
    TOxalBitBtn *fDefaultButt = nullptr;
    int fLeft_margin = 0;
    int fkind = mtaCustom;
    QString fmsg;
    QPlainTextEdit *mem1 = nullptr;
    int fMemoMaxLength = 0;
    QLabel *TheImage = nullptr;
    QLabel *InfoImage;
    QLabel *AttentionImage;
    QLabel *StopImage;
    QLabel *ConfirmImage;
    // Qt's rich text stands in for the framework's mini-HTML label here: the
    // label library cannot yet be linked beside the controls library (both
    // define an image list of the same name).
    TOxalHTMLabel *Label1;
    QScrollArea *SB;
    QWidget *BtnPanel;
    QList<TOxalBitBtn *> ArrBt;
};

int OxalAlert_Show(int x, int y, int minWidth, int minHeight, const QString &msg, int kind, const QStringList &btns,
                   int escBtnNo);
int OxalMessageDlgAt(int x, int y, const QString &msg, int kind, const QStringList &btns, int escBtnNo);
// The two trailing integers are accepted for the callers' sake and ignored.
int OxalMessageDlgWithMemo(const QString &msg, int kind, const QStringList &btns, int escBtnNo, QString &memoText,
                           int maxLength, int unused1 = 0, int unused2 = 0);

// Routes the framework core's message hook (OxalMessageDlg, OxalMessageDlgNoEsc,
// OxalInfoMessage) to this box. Start-up calls it once.
void Oxal_InstallAlertBox();
