#pragma once

#include "Oxal_KeyPreview.h"
#include "Oxal_Types.h"
#include "Oxal_WindLib.h"

#include <Oxal_HTMLColor.h>

#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <memory>

class QAbstractButton;
class QAction;
class QMdiSubWindow;
class QMenu;
class QPainter;
class QRect;
class TOxalDateFromTo;
class TOxalEdit;
class TOxalHTMLCheckBox;
class TOxalNumEdit;
struct TOxalFileDialog;
class TOxalGrid;
class TOxalGridEditItem;
class TOxalHTMLSBar;
class TOxalGridTableView;
struct TOxalGridStyle;
class TOxalIniFile;
class TOxalMenuItem;
class TOxalStrHolder;
class TOxalStrings;
struct TOxalIdListStore;
struct TOxalWinPos;

// What closing does with a window that agreed to close.
enum TOxalCloseAction { caHide, caFree };

// The base of every window: created as an MDI child of the main window or as a
// stand-alone window through CreateMDI / CreateSDI, which enter it into the
// open-window registry; marks unsaved changes in its caption, refuses to close
// while busy, asks before changes are lost, keeps an entry in the main window's
// Windows menu, hands out its own temporary record IDs, keeps its settings and
// receives the notices posted between windows.
//
// A descendant builds its widgets in its constructor and overrides the virtual
// steps; CreateMDI and CreateSDI run those steps once the object is complete.
class TOxalFormF : public QWidget
{
    Q_OBJECT
public:
    explicit TOxalFormF(QWidget *parent = nullptr);
    ~TOxalFormF() override;

    // Both yield nullptr, after telling the user, when 199 windows are open.
    template <class Form, class... Args>
    static Form *CreateMDI(int windkind, const QVariant &pkey, bool pkeyusep, bool LockParent, Args &&...args)
    {
        const int slot = takeSlotOrWarn();
        if (slot == 0)
            return nullptr;
        if (LockParent)
            lockMainWindow();
        auto *form = new Form(std::forward<Args>(args)...);
        form->m_holdsCreationLock = LockParent;
        form->initAsMDI(slot, windkind, pkey, pkeyusep);
        return form;
    }
    template <class Form, class... Args>
    static Form *CreateSDI(int windkind, const QVariant &pkey, bool pkeyusep, Args &&...args)
    {
        const int slot = takeSlotOrWarn();
        if (slot == 0)
            return nullptr;
        auto *form = new Form(std::forward<Args>(args)...);
        form->initAsSDI(slot, windkind, pkey, pkeyusep);
        return form;
    }

    // The virtual steps of every window.
    virtual void FormClose(TOxalCloseAction &Action);
    virtual void Create_2ndstep();
    virtual void Update_Caption();
    virtual void FormCloseQuery(bool &CanClose);
    virtual void DoAcceptMsg(int wParam, int lParam, bool &handled);
    virtual void OnICEnter(QWidget *Sender);
    virtual void OnICExit(QWidget *Sender);
    virtual void Control_Edited(QObject *Sender);
    virtual void CallBack(TOxalFormF *W, int What, void *P);
    virtual void Init_Language();

    qint32 Get_NextNegRecID_ByForm() { return FNegRecID_ByForm--; }
    void SetRecID_InWindArray(const QVariant &AVariant);
    void Rest_Size_w();
    void Rest_Size_h();
    void MDIparent_Lock();
    void MDIparent_UnLock();

    // The caption as the title shows it: " " + bas_caption, " [*]" while changed.
    const QString &Caption() const { return m_caption; }
    void SetBasCaption(const QString &caption);
    const QString &BasCaption() const { return bas_caption; }
    TOxalMenuItem *MenuEntry() const;
    // The frame around an MDI child, or none for a stand-alone window.
    QMdiSubWindow *MdiFrame() const;
    // The size of the window's own area; an MDI frame grows around it.
    void SetClientSize(int width, int height);
    // The platform's normal close of the whole window (its frame for an MDI child).
    bool CloseWindow();
    void BringToFront();
    // A dialog's frame for a stand-alone window that is not shown yet: a
    // title and a close button, nothing to minimise or maximise.
    void SetDialogFrame();
    // Shows a stand-alone window modally, as a dialog, in front and with the
    // focus; the result is ModalResult.
    int ShowModal();
    int ModalResult = 0;

    // Messages between windows.
    void Oxal_PostMessage(int windkind, int record_id, int action_id);

    // The window's own progress in its status bar: text in panel InfoIdx
    // (none when negative), the gauge in panel PGIdx. An update lets the
    // pending events in as the long-run road does (Oxal_LongRun.h): inside a
    // run only its Stop reaches the window, outside one only repaints run.
    void HTMLProgressBar_Init(TOxalHTMLSBar *ASbar, int InfoIdx, TOxalColor AColor, bool PercentageOn,
                              const QString &DispStr, qint64 MaxNum, int PGIdx);
    void HTMLProgressBar_Upd(TOxalHTMLSBar *ASbar, int PGIdx, qint64 NewValue);
    void HTMLProgressBar_Finish(TOxalHTMLSBar *ASbar, int InfoIdx, int PGIdx);

    // Settings of the window (file chosen by bool_LocalIni, section IniSection).
    void MakeSureRightIniIsOpened(int PlusAttr);
    void MakeSureRightIniIsClosed();
    TOxalIniFile *IniFile() const { return TheIniFile.get(); }
    QString SettingsFileName() const;
    void ReadPosSize_FromIni();
    void ReadSize_FromIni();
    void ReadPos_FromIni();
    void ReadPosSizeVars_FromIni(int &T, int &L, int &CW, int &CH);
    void WritePosSize_ToIni();
    void IniWriteInteger(const QString &ident, qint32 v);
    qint32 IniReadInteger(const QString &ident, qint32 dv);
    qint32 IniReadDefInteger(const QString &ident, qint32 dv);
    void IniWriteString(const QString &ident, const QString &v);
    QString IniReadString(const QString &ident, const QString &dv);
    QString IniReadDefString(const QString &ident, const QString &dv);
    void iniWriteFloat(const QString &ident, double v);
    double IniReadFloat(const QString &ident, double dv);
    void iniWriteBool(const QString &ident, bool v);
    bool IniReadBool(const QString &ident, bool dv);
    bool IniReadDefBool(const QString &ident, bool dv);
    void IniWriteDate(const QString &ident, TDateTime v);
    TDateTime IniReadDate(const QString &ident, TDateTime dv);
    void IniWriteTime(const QString &ident, TDateTime v);
    TDateTime IniReadTime(const QString &ident, TDateTime dv);
    void IniWriteDateTime(const QString &ident, TDateTime v);
    TDateTime IniReadDateTime(const QString &ident, TDateTime dv);
    void IniWriteDatePair(const QString &ident, TDateTime from, TDateTime to);
    void IniReadDatePair(const QString &ident, TDateTime dfrom, TDateTime dto, TDateTime &from, TDateTime &to);
    void IniWriteDateFromTo(const QString &Ident, const TOxalDateFromTo &AC);
    void IniReadDateFromTo(const QString &Ident, TOxalDateFromTo &AC, TDateTime dv1, TDateTime dv2, THowUseRange dv3);
    void IniWriteSection(const QString &ASection, const QStringList &AStrings);
    void IniReadSection(const QString &ASection, QStringList &AStrings);
    // One key per control (see Oxal_MultiValues.h).
    void IniWriteMultiVal(const QList<QWidget *> &Ctrls, const QStringList &Names, bool UseObjVal);
    void IniReadMultiVal(const QList<QWidget *> &Ctrls, const QStringList &Names, const QVariantList &DefVals,
                         bool UseObjVal);
    void OIniWriteMultiVal(TOxalIniFile &OIni, const QList<QWidget *> &Ctrls, const QStringList &Names,
                           bool UseObjVal);
    void OIniReadMultiVal(TOxalIniFile &OIni, const QList<QWidget *> &Ctrls, const QStringList &Names,
                          const QVariantList &DefVals, bool UseObjVal);
    void SHWriteMultiVal(TOxalStrHolder &SH, const QList<QWidget *> &Ctrls, const QStringList &Names,
                         bool UseObjVal);
    void SHReadMultiVal(TOxalStrHolder &SH, const QList<QWidget *> &Ctrls, const QStringList &Names,
                        const QVariantList &DefVals, bool UseObjVal);
    void IniWriteMultiValIntObj(const QList<QWidget *> &Ctrls, const QStringList &Names);
    void IniReadMultiValIntObj(const QList<QWidget *> &Ctrls, const QStringList &Names, const QVariantList &DefVals);
    // The integer objects of a list's items; TOxalStrings keeps items with objects.
    void Save_ItemObjIds(const TOxalStrings &ITems, const QString &ASection);
    void Load_ItemObjIds(TOxalStrings &ITems, const QString &ASection);

    // The same on the in-memory settings IniOxalStrings (created when first
    // needed), without a section.
    void SL_ReadPosSize();
    void SL_WritePosSize();
    void SL_WriteInteger(const QString &ident, qint32 v);
    qint32 SL_ReadInteger(const QString &ident, qint32 dv);
    qint32 SL_ReadDefInteger(const QString &ident, qint32 dv);
    void SL_WriteString(const QString &ident, const QString &v);
    QString SL_ReadString(const QString &ident, const QString &dv);
    QString SL_ReadDefString(const QString &ident, const QString &dv);
    void SL_WriteFloat(const QString &ident, double v);
    double SL_ReadFloat(const QString &ident, double dv);
    void SL_WriteBool(const QString &ident, bool v);
    bool SL_ReadBool(const QString &ident, bool dv);
    bool SL_ReadDefBool(const QString &ident, bool dv);
    void SL_WriteDate(const QString &ident, TDateTime v);
    TDateTime SL_ReadDate(const QString &ident, TDateTime dv);
    void SL_WriteTime(const QString &ident, TDateTime v);
    TDateTime SL_ReadTime(const QString &ident, TDateTime dv);
    void SL_WriteDateTime(const QString &ident, TDateTime v);
    TDateTime SL_ReadDateTime(const QString &ident, TDateTime dv);
    void SL_WriteDatePair(const QString &ident, TDateTime from, TDateTime to);
    void SL_ReadDatePair(const QString &ident, TDateTime dfrom, TDateTime dto, TDateTime &from, TDateTime &to);
    void SL_WriteMultiVal(const QList<QWidget *> &Ctrls, const QStringList &Names, bool UseObjVal);
    void SL_ReadMultiVal(const QList<QWidget *> &Ctrls, const QStringList &Names, const QVariantList &DefVals,
                         bool UseObjVal);
    void SL_Save_ItemObjIds(const TOxalStrings &ITems, const QString &ASection);
    void SL_Load_ItemObjIds(TOxalStrings &ITems, const QString &ASection);
    TOxalStrings &SettingsStrings();
    std::unique_ptr<TOxalStrings> IniOxalStrings;

    // The fields every window shares (see the class comment).
    qint32 LoadedViewColsRevision = 0;
    qint32 NeededViewColsRevision = 0;
    QVariant OxalFormKeyVariant;
    QString DbIniSection;
    QString IniSection;
    bool IsInEdit = false;
    bool AcceptMessages = false;
    bool bool_FreeAfterUse = false;
    bool isSDI = false;
    int idxpos = 0;
    int internWindKind = 0;
    int HelpContext = 0; // the window kind: it is also the help topic number
    bool Form_Is_Busy = false;
    bool Trap_changes = false;
    bool is_modal = false;
    bool is_changed = false;
    bool can_be_maxed = false;
    bool my_w_maxed = false;
    bool my_h_maxed = false;
    bool immed_exit = false;
    bool bool_LocalIni = false;
    bool bool_autoset_menucaption = false;
    QString mess_FormCantBeClosed;
    QString Mess_IsChanged;
    QString bas_caption;
    QPointer<TOxalFormF> CallBackWind;
    QPointer<TOxalFormF> ChildWind;
    int CallBackWindKind = 0;
    int old_w = 0;
    int old_h = 0;
    int old_t = 0;
    int old_l = 0;
    QString TheGridIniName;
    QString menu_caption;
    // The window's own grids as the grid layer registered them, in order.
    QList<TOxalGrid *> cxGridArr;

    // Grid layouts in the layout file TheGridIniName: the registered views and,
    // at the same places, their layout names. The whole-window routines stop at
    // the first failure and show it only on a diagnostics workstation; the
    // others let it pass to their caller.
    void SetViewArray(const QList<TOxalGridTableView *> &TheArray) { ViewArr = TheArray; }
    void SetViewNameArray(const QStringList &TheArray) { ViewNameArr = TheArray; }
    void Add2ViewArray(const QList<TOxalGridTableView *> &TheArray) { ViewArr.append(TheArray); }
    void Add2ViewNameArray(const QStringList &TheArray) { ViewNameArr.append(TheArray); }
    // The private folder + s + ".dat".
    void Set_GridIniName(const QString &s);
    // Data views are stored only with an open dataset and a column.
    void Custom_Store_Views();
    void Custom_ReStore_Views();
    void Custom_Store_AView(int idx);
    void Custom_ReStore_AView(int idx);
    void Custom_Store_SpecViews(const QList<TOxalGridTableView *> &TheArray, const QStringList &NArray);
    void Custom_ReStore_SpecViews(const QList<TOxalGridTableView *> &TheArray, const QStringList &NArray);
    QList<TOxalGridTableView *> ViewArr;
    QStringList ViewNameArr;

    // A view's filter kept as a file of the private folder; InfoStr names
    // the list in the messages. Loading and deleting clear the filter first.
    void Save_Filter_Criteria(TOxalGridTableView *AView, const QString &Fname, const QString &InfoStr);
    void Load_Filter_Criteria(TOxalGridTableView *AView, const QString &Fname, const QString &InfoStr);
    void Delete_Filter_Criteria(TOxalGridTableView *AView, const QString &Fname, const QString &InfoStr);
    // The user picks a filter file (in APath, or the private folder when it
    // is empty) through AOD; a cancel changes nothing.
    void SelectForLoad_Filter_Criteria(TOxalGridTableView *AView, TOxalFileDialog &AOD, const QString &Mask,
                                       const QString &InfoStr, const QString &APath);

    // Operations on a window's grid views; columns are found by their bound
    // field, and a name without a column is skipped.
    void FullCollapse_cxView(TOxalGridTableView *AView);
    void FullExpand_cxView(TOxalGridTableView *AView);
    void DoFlat_cxView(TOxalGridTableView *AView);
    // Hidden columns are out of the column chooser too.
    void SetHidden_cxView_Fields(TOxalGridTableView *AView, const QStringList &NonWanted, bool BeHidden);
    // Not shown, but offered in the column chooser so that the user may bring them back.
    void SetSemiHidden_cxView_Fields(TOxalGridTableView *AView, const QStringList &NonWanted, bool BeHidden);
    void SetHidden_cxView_Field(TOxalGridTableView *AView, const QString &FldName);
    void SetReadOnly_cxView_Fields(TOxalGridTableView *AView, const QStringList &NonWanted);
    // An empty caption, no item, a width of 0 or no style leave that setting.
    void SetColAttr_cxView_Field(TOxalGridTableView *AView, const QString &AFldName, const QString &ACaption,
                                 TOxalGridEditItem *AReposItem, int WWidth, bool IsLocked, const TOxalGridStyle *AStyle);
    void SetCaption_byFieldName(TOxalGridTableView *AView, const QStringList &FldNames, const QStringList &Headers);
    // RelMode: WWidth is added to the width.
    void SetColWidth_cxView_Field(TOxalGridTableView *AView, const QString &FldName, int WWidth, bool RelMode);
    // The rows of every record the view shows (not those inside collapsed groups).
    void SelectAll_in_View(TOxalGridTableView *AView);
    void DeSelectAll_in_View(TOxalGridTableView *AView);
    void ReverseSelection_in_View(TOxalGridTableView *AView);

    // Section headings of a pop-up menu drawn as the main window draws its own.
    void Init_PopUpMenu(QMenu *APM);
    QSize Measure_SectionMenuItem(const TOxalMenuItem &Item) const;
    void Draw_SectionMenuItem(const TOxalMenuItem &Item, QPainter &Canvas, const QRect &Rect) const;
    // Handlers that flip the checked state of what sent them, once per
    // trigger or click: a checkable item has already flipped itself when it
    // calls them from its own trigger or click, and is then left so.
    void Toggle_AMenuItem(QAction *Sender);
    void TurnOn_AMenuItem(QAction *Sender);
    void Toggle_AToolButton(QAbstractButton *Sender);
    void Toggle_AnAction(QAction *Sender);

    // An "in use" check box that follows its criteria controls. The
    // Interact_ and Ctrl_NumPair routines act only while Trap_changes is on.
    void Interact_Check_DateFromTo(TOxalDateFromTo *ADFT, TOxalHTMLCheckBox *ACheck);
    void Interact_Check_Num1Num2(TOxalNumEdit *Num1Ed, TOxalNumEdit *Num2Ed, TOxalHTMLCheckBox *ACheck);
    void Interact_Check_Edit(TOxalEdit *AEdit, TOxalHTMLCheckBox *ACheck);
    void Ctrl_NumPair(TOxalNumEdit *Num1Ed, TOxalNumEdit *Num2Ed, double V1, double V2, TOxalHTMLCheckBox *ACheck);
    void Ctrl_DatesFromTo(TOxalDateFromTo *ADFT, TOxalHTMLCheckBox *ACheck);
    void Ctrl_Text(TOxalEdit *AEdit, TOxalHTMLCheckBox *ch);
    // The focused date edit reads its typed text: true when that is no date.
    bool IsError_InDate_ActControl();

Q_SIGNALS:
    // Closing was accepted (a modal run ends).
    void closedForModal();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The window's key preview: true when the key was used.
    virtual bool FormKeyDown(QKeyEvent *event);

private:
    static int takeSlotOrWarn();
    static void lockMainWindow();
    void releaseCreationLock();
    void initAsMDI(int slot, int windkind, const QVariant &pkey, bool pkeyusep);
    void initAsSDI(int slot, int windkind, const QVariant &pkey, bool pkeyusep);
    void keepKeysInside();
    void addWindowsMenuEntry();
    void removeWindowsMenuEntry();
    void setChangedTexts();
    void toggleWidthStretch();
    void toggleHeightStretch();
    QWidget *frameWidget() const;
    bool isMdiChild() const;
    void AEMessage(QEvent *event);
    bool isOwnKey(QWidget *widget, QEvent *event);
    static bool keepEscapeForOpenPart(QKeyEvent *event);
    QAction *ownActionOverMainMenu(QObject *watched, const QKeyEvent *event) const;
    void releaseSlot();
    void readPosition(bool position, bool size);
    void applyPosition(const TOxalWinPos &stored, bool position, bool size);
    void placeAt(const TOxalWinPos &stored, bool position, bool size);
    TOxalIniFile &ini();
    TOxalIdListStore fileIdListStore();
    TOxalIdListStore memoryIdListStore();
    void toggleChecked(QObject *item);

    qint32 FNegRecID_ByForm = -100;
    std::unique_ptr<TOxalIniFile> TheIniFile;
    QString m_caption;
    QPointer<TOxalMenuItem> menuEntry;
    QPointer<QMdiSubWindow> m_mdiFrame;
    // The main window's painting paused while this window was being made; it
    // resumes once the window is shown, or when it goes unshown.
    bool m_holdsCreationLock = false;
    bool m_openingSizeFitted = false;
    TOxalKeyPreview m_keyPreview;
    // The window's own action that took the key being pressed from the main menu.
    QPointer<QAction> m_actionTakingKey;
    QKeyCombination m_keyTakenFromMenu;
};
