/*
 * Builds the telephony settings window and carries its values between the controls, the shared
 * telephony information, the user's ini file and the database. Vell_ShowTelSettings creates the
 * window and calls Init_Settings, which fills the controls and only then starts to track edits. An
 * edit sets one or both of two flags, and the save button, shown while either is set, writes the
 * workstation's part to the ini file and the office's part to the database. The test buttons act
 * through the hooks of the telephony information, so the window needs no direct tie to the
 * connection.
 */
#include "Vell_TelSettings.h"

#include "Vell_TelLocalSettings.h"

#include <OxalGlobals.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DbIni.h>
#include <Oxal_FileDirEdit.h>
#include <Oxal_IniFiles.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_NumEdit.h>
#include <Oxal_StdCtrls.h>
#include <Oxal_TextListBox.h>
#include <Oxal_TextListBoxWBtn.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_DbIniSave.h>
#include <Vell_GetEnTypeF.h>
#include <Vell_Lookups.h>
#include <Vell_Routes.h>
#include <Vell_TelInfo.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Also the section under which the window keeps its position and size.
const QString DbSection = u"TEL_SETTINGS_V4"_s;
const QString DbTypesSection = u"TEL_SETTINGS_V4_ENTYPES"_s;
const QString WaveFilter = u"All files (Wave Files.*)|*.wav"_s;
// The button numbers that listButtonClicked tells apart; any other number there means clearing the
// whole list.
constexpr int AddButton = 1;
constexpr int RemoveButton = 2;

TTelephony_Info &tel()
{
    return *Vell_ApplInfo->Tel_Info;
}

// Removes every double quote, not only an enclosing pair, and then the outer spaces, so a path
// pasted as "C:\a.wav" is kept as C:\a.wav.
QString withoutQuotes(const QString &text)
{
    return QString(text).remove(u'"').trimmed();
}

QCheckBox *check(QWidget *parent, const QString &name, const QString &caption)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

QLineEdit *edit(QWidget *parent, const QString &name)
{
    auto *line = new QLineEdit(parent);
    line->setObjectName(name);
    return line;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &caption)
{
    auto *made = new QPushButton(caption, parent);
    made->setObjectName(name);
    return made;
}

TOxalFilenameEdit *waveEdit(QWidget *parent, const QString &name)
{
    auto *file = new TOxalFilenameEdit(parent);
    file->setObjectName(name);
    file->Dialog().Filter = WaveFilter;
    return file;
}

// A page holding one tab of its own, as the window groups its controls.
QWidget *tabbed(QWidget *parent, const QList<std::pair<QWidget *, QString>> &tabs)
{
    // addTab reparents each page to the tab widget, so the parent a page was built with is only
    // temporary.
    auto *inner = new QTabWidget(parent);
    for (const auto &[page, caption] : tabs)
        inner->addTab(page, caption);
    return inner;
}

// Returns the IDs in the box's row order. The boxes are sorted, so this is the order of the
// captions and not the one in which the entries were added.
QList<qint32> listIds(const TOxalTextListBoxWBtn *list)
{
    QList<qint32> ids;
    for (int i = 0; i < list->ListBox()->count(); ++i)
        ids.append(list->ListBox()->ItemObject(i));
    return ids;
}

} // namespace

// Makes the controls without values; Init_Settings must follow before the window is of use.
TTelSettF::TTelSettF(QWidget *parent)
    : TVell_FormF(parent)
    , Pages(new QTabWidget(this))
    , DoSaveB(button(this, u"DoSaveB"_s, u"Αποθήκευση"_s))
{
    Pages->setObjectName(u"Pages"_s);
    Pages->addTab(tabbed(Pages, {{buildStationPage(), u"Επικοινωνία με PBX"_s}}), u"Ρυθμίσεις ΣΤΑΘΜΟΥ ΕΡΓΑΣΙΑΣ"_s);
    Pages->addTab(tabbed(Pages, {{buildServerPage(), u"Επικοινωνία με Tel.Server"_s},
                                 {buildTypesPage(), u"Τηλεφωνικές Κινήσεις"_s}}),
                  u"Ρυθμίσεις ΕΦΑΡΜΟΓΗΣ"_s);
    DoSaveB->setToolTip(u"Εφαρμογή Τοπικών Ρυθμίσεων<br>και μόνιμη  αποθήκευσή τους"_s);
    // Hidden until markChanged reports the first edit.
    DoSaveB->setVisible(false);
    auto *right = new QVBoxLayout;
    right->addWidget(DoSaveB);
    right->addStretch(1);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(Pages, 1);
    layout->addLayout(right);
    connect(DoSaveB, &QPushButton::clicked, this, [this] { DoSaveBClick(); });
    // EditTelInfoOn is made in buildServerPage, so this connection has to come after the pages are
    // built.
    connect(EditTelInfoOn, &QCheckBox::toggled, this, [this](bool on) { setServerEditable(on); });
    SetClientSize(900, 560);
}

QWidget *TTelSettF::buildStationPage()
{
    auto *page = new QWidget(this);
    ED_LINEID = edit(page, u"ED_LINEID"_s);
    NoiseCB = new QComboBox(page);
    NoiseCB->setObjectName(u"NoiseCB"_s);
    // The position in this list is what gets stored as Answer_NoiseKind: 0 for no sound, 1 for the
    // beep, 2 for the wave file. Reordering the entries would change the meaning of settings
    // already saved.
    NoiseCB->addItems({u"Καμμία Ηχητική Ένδειξη"_s, u"Beep"_s, u"Αρχείο Wave"_s});
    ED_LOCALWAVEFN = waveEdit(page, u"ED_LOCALWAVEFN"_s);
    DisplayAnswerOn = check(page, u"DisplayAnswerOn"_s, u"Εμφάνιση παραθύρου σε απάντηση κλήσης"_s);
    DisplayOfferCallsOn = check(page, u"DisplayOfferCallsOn"_s, u"Εμφάνιση Εισερχόμενων Κλήσεων"_s);
    AutoConnect2TelSrvOn =
        check(page, u"AutoConnect2TelSrvOn"_s, u"Αυτόματη Σύνδεση σε Τel.Server όταν δηλώσει διαθέσιμος"_s);
    AutoF10RefreshOn = check(page, u"AutoF10RefreshOn"_s,
                             u"Αυτόματη Ενημέρωση τελ.κλήσης από Tel.Server (Λίστα Υποθ.Collection)"_s);
    AutoSyRefreshOn =
        check(page, u"AutoSyRefreshOn"_s, u"Αυτόματη Ενημέρωση τελ.κλήσης από Tel.Server (Κάρτα Ατόμου)"_s);
    HistoryOn = check(page, u"HistoryOn"_s, u"Εμφάνιση Ιστορικού Κλήσεων"_s);
    auto *form = new QFormLayout;
    form->addRow(u"ID Γραμμής στο Τηλεφ. Κέντρο"_s, ED_LINEID);
    form->addRow(u"Ηχητική Ένδειξη  ότι ο καλούμενος απάντησε: "_s, NoiseCB);
    form->addRow(u"Αρχείο WAV:"_s, ED_LOCALWAVEFN);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(form);
    for (QCheckBox *box : {DisplayAnswerOn, DisplayOfferCallsOn, AutoConnect2TelSrvOn, AutoF10RefreshOn,
                           AutoSyRefreshOn, HistoryOn})
        layout->addWidget(box);
    layout->addWidget(buildPrefixBox());
    layout->addWidget(buildButtonsRow());
    layout->addStretch(1);
    return page;
}

QWidget *TTelSettF::buildPrefixBox()
{
    auto *box = new QGroupBox(
        u"Προθέματα Κλήσης που εφόσον ορισθούν τοπικά, υπερισχύουν των αντίστοιχων του Τηλ.Κέντρου"_s, this);
    box->setObjectName(u"PreBox"_s);
    NoHideMobEd = edit(box, u"NoHideMobEd"_s);
    NoHideDistEd = edit(box, u"NoHideDistEd"_s);
    NoHideRestEd = edit(box, u"NoHideRestEd"_s);
    HideMobEd = edit(box, u"HideMobEd"_s);
    HideDistEd = edit(box, u"HideDistEd"_s);
    HideRestEd = edit(box, u"HideRestEd"_s);
    auto *grid = new QGridLayout(box);
    const QStringList columns{u"Κινητά:"_s, u"Υπεραστικά:"_s, u"Λοιπά (από 210 && 211)"_s};
    for (int column = 0; column < columns.size(); ++column)
        grid->addWidget(new QLabel(columns.at(column), box), 0, column + 1);
    grid->addWidget(new QLabel(u"Χωρίς Απόκρυψη:"_s, box), 1, 0);
    grid->addWidget(new QLabel(u"Με Απόκρυψη:"_s, box), 2, 0);
    // The order matters: three edits without caller hiding, then three with it, each in the order
    // of the column captions. The loop places them by index; for i = 4, HideDistEd, the row is 1 +
    // 4 / 3 = 2 and the column 1 + 4 % 3 = 2.
    const QList<QLineEdit *> edits{NoHideMobEd, NoHideDistEd, NoHideRestEd, HideMobEd, HideDistEd, HideRestEd};
    for (int i = 0; i < edits.size(); ++i)
        grid->addWidget(edits.at(i), 1 + i / 3, 1 + i % 3);
    return box;
}

QWidget *TTelSettF::buildButtonsRow()
{
    auto *row = new QWidget(this);
    TestEd = edit(row, u"TestEd"_s);
    TestCallB = button(row, u"TestCallB"_s, u"Δοκιμή Κλήσης"_s);
    TestCallB->setToolTip(u"πατήστε εδώ για να επιχειρήσετε κλήση<br>στο Νούμερο Αριστερά"_s);
    HideOn = check(row, u"HideOn"_s, u"Απόκρυψη στην Δοκιμή"_s);
    OxalBitBtn1 = button(row, u"OxalBitBtn1"_s, u"Εφαρμογή Τοπικών Ρυθμίσεων και Δοκιμή Σύνδεσης"_s);
    CancelCallB = button(row, u"CancelCallB"_s, u"ΑΚΥΡΩΣΗ ΚΛΗΣΗΣ"_s);
    OxalBitBtn2 = button(row, u"OxalBitBtn2"_s, u"Αποσύνδεση"_s);
    auto *grid = new QGridLayout(row);
    grid->addWidget(TestEd, 0, 0);
    grid->addWidget(TestCallB, 0, 1);
    grid->addWidget(HideOn, 0, 2);
    grid->addWidget(OxalBitBtn1, 1, 0);
    grid->addWidget(CancelCallB, 1, 1);
    grid->addWidget(OxalBitBtn2, 1, 2);
    connect(TestCallB, &QPushButton::clicked, this, [this] { TestCallBClick(); });
    connect(OxalBitBtn1, &QPushButton::clicked, this, [this] { TestConnectBClick(); });
    connect(CancelCallB, &QPushButton::clicked, this, [this] { CancelCallBClick(); });
    connect(OxalBitBtn2, &QPushButton::clicked, this, [this] { DisconnectBClick(); });
    return row;
}

QWidget *TTelSettF::buildServerPage()
{
    auto *page = new QWidget(this);
    ED_TELSERVER = edit(page, u"ED_TELSERVER"_s);
    ED_TELPORT = new TOxalNumEdit(page);
    ED_TELPORT->setObjectName(u"ED_TELPORT"_s);
    // A port is a whole number; saving also rounds the editor's value to an integer.
    ED_TELPORT->SetDecimals(0);
    EditTelInfoOn = check(page, u"EditTelInfoOn"_s, u"Δυνατότητα Μεταβολής"_s);
    ED_GenWaveFN = waveEdit(page, u"ED_GenWaveFN"_s);
    TelZephApplIDLab = new QLabel(page);
    TelZephApplIDLab->setObjectName(u"TelZephApplIDLab"_s);
    auto *form = new QFormLayout(page);
    form->addRow(u"Όνομα ή Διεύθυνση IP:"_s, ED_TELSERVER);
    form->addRow(u"Θύρα:"_s, ED_TELPORT);
    form->addRow(EditTelInfoOn);
    form->addRow(u"Αρχείο WAV για φωνητική Ένδειξη ότι ο καλούμενος απάντησε..."_s, ED_GenWaveFN);
    form->addRow(TelZephApplIDLab);
    return page;
}

TOxalTextListBoxWBtn *TTelSettF::typeList(const QString &name)
{
    auto *list = new TOxalTextListBoxWBtn(this);
    list->setObjectName(name);
    list->ListBox()->setSortingEnabled(true);
    list->SetBtnAllAutoClick();
    // The handler captures its list, so one routine serves both lists and still knows which of
    // them was clicked.
    list->OnListBoxButtonClicked = [this, list](QObject *, int, int pressed) { listButtonClicked(list, pressed); };
    return list;
}

QWidget *TTelSettF::buildTypesPage()
{
    auto *page = new QWidget(this);
    SuccLB = typeList(u"SuccLB"_s);
    FailLB = typeList(u"FailLB"_s);
    auto *succLab = new QLabel(u"Τα παρακάτω κλαδιά ενεργειών όταν δημιουργείται νέα ενέργεια συμπληρώνονται με το "
                               "τελευταίο κληθέν τηλ.Νο"_s,
                               page);
    auto *failLab = new QLabel(u"Τα παρακάτω κλαδιά ενεργειών όταν δημιουργείται νέα ενέργεια συμπληρώνονται είτε με το "
                               "τελευταίο τηλ.νο ή μέ ΟΛΑ τα τηλ.Νο του ατόμου ή παρέχεται η δυνατότητα να "
                               "καταγραφούν τόσες κινήσεις όσα όλα τα τηλ.νο."_s,
                               page);
    succLab->setObjectName(u"SuccLab"_s);
    failLab->setObjectName(u"FailLab"_s);
    auto *layout = new QVBoxLayout(page);
    for (QLabel *label : {succLab, failLab})
        label->setWordWrap(true);
    layout->addWidget(succLab);
    layout->addWidget(SuccLB, 1);
    layout->addWidget(failLab);
    layout->addWidget(FailLB, 1);
    return page;
}

// Runs once, after construction. The controls and lists are filled before trackChanges connects
// the signals, so that loading the stored values does not count as an edit.
void TTelSettF::Init_Settings()
{
    fillControls();
    can_edit = Perm_QueryAllowed(SettingsRight);
    EditTelInfoOn->setChecked(false);
    // Called directly because the checkbox starts unchecked: setting it to false again emits no
    // toggled signal, and the fields would stay editable.
    setServerEditable(false);
    // Without the settings right the checkbox cannot be ticked, so host and port stay read-only,
    // and neither list can be changed. The general sound file remains open to everyone.
    for (QWidget *guarded : std::initializer_list<QWidget *>{EditTelInfoOn, SuccLB, FailLB})
        guarded->setEnabled(can_edit);
    IniQ = Oxal_ApplDataModule()->NewFormQuery(this);
    IniQ->setObjectName(u"IniQ"_s);
    // The pattern covers both sections used here, the plain settings and the list of types. The
    // query stays open, because Save_Global_Settings writes its changes into these rows.
    IniQ->setSQL(u"select * from T_DBINI where INI_SECTION like 'TEL_SETT%'"_s);
    IniQ->OxalOpen();
    fillTypeList(SuccLB, tel().TelSuccRootID_Arr);
    fillTypeList(FailLB, tel().TelFailRootID_Arr);
    trackChanges();
}

void TTelSettF::fillControls()
{
    const TTelephony_Info &t = tel();
    ED_TELSERVER->setText(t.Host);
    ED_TELPORT->SetValue(t.Port);
    ED_LINEID->setText(t.LineID);
    DisplayAnswerOn->setChecked(t.DisplayConnectedMsg);
    DisplayOfferCallsOn->setChecked(t.Display_Offer_Calls);
    AutoConnect2TelSrvOn->setChecked(t.AutoConnect_2_TelServer);
    AutoF10RefreshOn->setChecked(t.AutoRefresh_YpColl);
    AutoSyRefreshOn->setChecked(t.AutoRefresh_SyCard);
    HistoryOn->setChecked(t.DisplayCallHistory);
    ED_LOCALWAVEFN->SetText(t.LocalWaveFn);
    ED_GenWaveFN->SetText(t.GenWaveFn);
    // Keeps an out-of-range number from the ini file within the three entries: 7 selects the wave
    // file, -1 selects no sound. The next Apply_Local_Settings then stores the corrected value.
    NoiseCB->setCurrentIndex(qBound(0, t.Answer_NoiseKind, 2));
    const QList<std::pair<QLineEdit *, QString>> prefixes{
        {NoHideMobEd, t.LocPre_NoHide_Mob}, {NoHideDistEd, t.LocPre_NoHide_Dist}, {NoHideRestEd, t.LocPre_NoHide_Rest},
        {HideMobEd, t.LocPre_Hide_Mob},     {HideDistEd, t.LocPre_Hide_Dist},     {HideRestEd, t.LocPre_Hide_Rest}};
    for (const auto &[line, value] : prefixes)
        line->setText(value);
    TelZephApplIDLab->setText(u"ID Εφαρμογής στον Tel.Server: %1"_s.arg(t.TelZephApplID));
    TelZephApplIDLab->setStyleSheet(t.TelZephApplID == 1 ? u"color: grey"_s : u"color: red"_s);
}

void TTelSettF::fillTypeList(TOxalTextListBoxWBtn *list, const QList<qint32> &ids)
{
    list->ListBox()->clear();
    // The box shows the full description and keeps the ID beside it; listIds later reads only the
    // ID back.
    for (qint32 id : ids)
        list->ListBox()->AddItem(Get_ET_FullDescr(id), id);
}

// Filled controls are tracked from here on: a user's edit marks the window.
void TTelSettF::trackChanges()
{
    // textEdited, like clicked and activated below, fires for the user's actions and not when code
    // sets a value. TestEd, HideOn and EditTelInfoOn are left out because they are never saved.
    for (QLineEdit *line : {ED_LINEID, NoHideMobEd, NoHideDistEd, NoHideRestEd, HideMobEd, HideDistEd, HideRestEd})
        connect(line, &QLineEdit::textEdited, this, [this] { markChanged(false); });
    for (QCheckBox *box : {DisplayAnswerOn, DisplayOfferCallsOn, AutoConnect2TelSrvOn, AutoF10RefreshOn,
                           AutoSyRefreshOn, HistoryOn})
        connect(box, &QCheckBox::clicked, this, [this] { markChanged(false); });
    connect(NoiseCB, &QComboBox::activated, this, [this] { markChanged(false); });
    connect(ED_LOCALWAVEFN, &TOxalFilenameEdit::OnChange, this, [this] { markChanged(false); });
    connect(ED_GenWaveFN, &TOxalFilenameEdit::OnChange, this, [this] { markChanged(true); });
    connect(ED_TELSERVER, &QLineEdit::textEdited, this, [this] { markChanged(true); });
    connect(ED_TELPORT, &TOxalNumEdit::OnChange, this, [this] { markChanged(true); });
    // Set last: until then markChanged returns at once, so a change signal that arrives earlier is
    // ignored.
    m_tracking = true;
}

// Host, port, the general sound file and the lists are the office's.
void TTelSettF::markChanged(bool global)
{
    if (!m_tracking)
        return;
    // An office edit sets both flags, a workstation edit only is_changed. Changing the port
    // therefore makes the next save write the ini file as well as the database.
    if (global)
        Globals_Changed = true;
    is_changed = true;
    Update_Caption();
    showSaveButton();
}

void TTelSettF::showSaveButton()
{
    // Either flag is enough, so the button stays visible when the local part was saved but the
    // database part was not.
    DoSaveB->setVisible(is_changed || Globals_Changed);
}

void TTelSettF::setServerEditable(bool editable)
{
    ED_TELSERVER->setReadOnly(!editable);
    ED_TELPORT->setReadOnly(!editable);
}

void TTelSettF::listButtonClicked(TOxalTextListBoxWBtn *list, int pressed)
{
    // Adding only opens the picker; the entry itself arrives later through CallBack. Removing
    // takes effect here.
    if (pressed == AddButton) {
        // The limit holds for each list by itself and is checked before the picker opens.
        if (list->ListBox()->count() >= MaxListTypes) {
            OxalMessageDlg(u"Δεν μπορείτε να προσθέσετε άλλα είδη ενεργειών!"_s, mkWarning, {Oxal_MsgOKCaption()}, 1);
            return;
        }
        // The picker's answer does not say which list asked for it, so the list is remembered for
        // CallBack.
        LastListBox = list;
        TGetEnTypeParams params;
        // LastEncateg hands the picker the type chosen last, from either list.
        Vell_Set_GetEnTypeParams(params, {}, 0, this, u"Επιλογή Είδους Ενέργειας"_s, LastEncateg);
        Vell_Routes().Cases.Vell_ShowEnTypePicker.Run(u"Επιλογή Είδους Ενέργειας"_s, params);
        return;
    }
    // Removing the selection passes an empty question, clearing the list passes one for the user.
    // Only a true result marks the window as changed.
    const bool removed = pressed == RemoveButton
                             ? list->RemSelected(QString())
                             : list->RemAll(u"Είσθε σίγουροι για την εκκαθάριση της Λίστας;"_s);
    if (removed)
        markChanged(true);
}

// Receives the type chosen in the picker and adds it to the list whose add button was pressed
// last.
void TTelSettF::CallBack(TOxalFormF *W, int What, void *P)
{
    TVell_FormF::CallBack(W, What, P);
    // Callbacks from other kinds of window end here, as does one that comes before any add button
    // was pressed.
    if (What != TGetEnTypeF::WindowKind || !LastListBox || !Appl_Info)
        return;
    // The chosen ID comes through the application's shared variable array, so it is read before
    // anything else runs.
    LastEncateg = Appl_Info->Var_Arr[0].toInt();
    LastListBox->ListBox()->AddItem(Get_ET_FullDescr(LastEncateg), LastEncateg);
    if (W)
        W->CloseWindow();
    // Both lists belong to the office's settings, hence the global mark.
    markChanged(true);
}

// Each part clears its own flag. If the database save fails, Globals_Changed stays set, the button
// stays visible, and the next click repeats just that part unless something else was edited.
void TTelSettF::DoSaveBClick()
{
    if (is_changed)
        Save_Local_TelSettings();
    if (Globals_Changed)
        Save_Global_Settings();
    Update_Caption();
    showSaveButton();
}

// Copies the station page into the telephony information and writes nothing to disk. That lets
// TestConnectBClick try new values without saving them; is_changed is left alone, so the save
// button still offers to store them.
void TTelSettF::Apply_Local_Settings()
{
    TTelephony_Info &t = tel();
    t.LineID = ED_LINEID->text().trimmed();
    t.Answer_NoiseKind = NoiseCB->currentIndex();
    t.LocalWaveFn = withoutQuotes(ED_LOCALWAVEFN->Text());
    t.DisplayConnectedMsg = DisplayAnswerOn->isChecked();
    t.Display_Offer_Calls = DisplayOfferCallsOn->isChecked();
    t.AutoConnect_2_TelServer = AutoConnect2TelSrvOn->isChecked();
    t.AutoRefresh_YpColl = AutoF10RefreshOn->isChecked();
    t.AutoRefresh_SyCard = AutoSyRefreshOn->isChecked();
    t.DisplayCallHistory = HistoryOn->isChecked();
    t.LocPre_NoHide_Mob = NoHideMobEd->text().trimmed();
    t.LocPre_NoHide_Dist = NoHideDistEd->text().trimmed();
    t.LocPre_NoHide_Rest = NoHideRestEd->text().trimmed();
    t.LocPre_Hide_Mob = HideMobEd->text().trimmed();
    t.LocPre_Hide_Dist = HideDistEd->text().trimmed();
    t.LocPre_Hide_Rest = HideRestEd->text().trimmed();
}

void TTelSettF::Save_Local_TelSettings()
{
    // Vell_SaveTelLocalSettings writes from the telephony information and not from the controls,
    // so the controls must be copied there first.
    Apply_Local_Settings();
    TOxalIniFile ini(Appl_Info->FilesInfo->Local_IniFName);
    Vell_SaveTelLocalSettings(ini);
    is_changed = false;
}

// Without the settings right only the general sound file is written: the
// server keeps the address and the lists to the right's holders.
void TTelSettF::Save_Global_Settings()
{
    TTelephony_Info &t = tel();
    // The running program takes the new values over before the database has accepted them; a
    // failed save does not put the old ones back.
    t.GenWaveFn = withoutQuotes(ED_GenWaveFN->Text());
    DbWriteString(*IniQ, DbSection, u"GENWAVEFN"_s, t.GenWaveFn);
    if (can_edit) {
        t.Host = ED_TELSERVER->text().trimmed();
        t.Port = qRound(ED_TELPORT->Value());
        // The arrays must be set before WriteEnTypesToStrings below, which takes its lines from
        // the telephony information and not from the list boxes.
        t.TelSuccRootID_Arr = listIds(SuccLB);
        t.TelFailRootID_Arr = listIds(FailLB);
        DbWriteString(*IniQ, DbSection, u"TEL_SERVER"_s, t.Host);
        DbWriteInteger(*IniQ, DbSection, u"TEL_PORT"_s, t.Port);
        QStringList lines;
        t.WriteEnTypesToStrings(lines);
        DbWriteStrings(*IniQ, DbTypesSection, lines);
    }
    TVellGlobF *globals = Vell_GlobalsForm();
    // The DbWrite calls above only prepare the values in IniQ; this call stores both sections. On
    // failure, or without the globals form, the method returns with Globals_Changed still set, so
    // the edits remain marked as unsaved.
    if (!globals || !Vell_DbIni_SaveSections(*globals, *Oxal_ApplDataModule(), {DbSection, DbTypesSection}, *IniQ))
        return;
    // The rows as stored, so that a second save updates them.
    IniQ->close();
    IniQ->OxalOpen();
    Globals_Changed = false;
}

// The host and port are the stored ones: edits of the office's page count
// once they are saved.
void TTelSettF::TestConnectBClick()
{
    // The old connection is dropped first, so the test connects anew with the line ID applied in
    // the next step instead of reusing a link made with the earlier one.
    DisconnectBClick();
    Apply_Local_Settings();
    // The telephony module fills the hooks when it is created. Before that they are empty and the
    // click does nothing; the other test buttons check their hooks for the same reason.
    if (tel().Connect_toTelServer_Holder)
        tel().Connect_toTelServer_Holder();
}

void TTelSettF::TestCallBClick()
{
    // The zeros go in as ACTE_ID and PersonID and the type string is empty, so the test call is
    // tied to no record. The number is passed as typed, apart from outer spaces.
    if (tel().Make_A_Call_Holder)
        tel().Make_A_Call_Holder(0, 0, TestTimeOutSecs, QString(), u"Test Phone Call"_s, TestEd->text().trimmed(),
                                 HideOn->isChecked(), TestCallType);
}

void TTelSettF::CancelCallBClick()
{
    if (tel().Cancel_A_Call_Holder)
        tel().Cancel_A_Call_Holder();
}

void TTelSettF::DisconnectBClick()
{
    if (tel().Disconnect_FromTelServer_Holder)
        tel().Disconnect_FromTelServer_Holder();
}

void TTelSettF::FormClose(TOxalCloseAction &Action)
{
    // Position and size are written while the window still exists, before the base class handles
    // the close.
    WritePosSize_ToIni();
    TVell_FormF::FormClose(Action);
}

void Vell_ShowTelSettings()
{
    TOxalFormF *open = nullptr;
    // A window that is already open is brought up instead of making a second one. The data module
    // is required because Init_Settings creates its query from it.
    if (ShowOpenWindow(TTelSettF::WindowKind, 0, open) || !Vell_ApplInfo || !Oxal_ApplDataModule())
        return;
    auto *window = TOxalFormF::CreateMDI<TTelSettF>(TTelSettF::WindowKind, 0, true, false);
    if (!window)
        return;
    // The section has to be set before ReadPosSize_FromIni, which looks the stored position up
    // under it.
    window->IniSection = DbSection;
    window->ReadPosSize_FromIni();
    window->SetBasCaption(u"Ρυθμίσεις Τηλεφωνικών Κλήσεων"_s);
    window->Init_Settings();
    window->show();
    // A zero timer runs once control is back in the event loop, so the focus is set after the
    // window is shown. With ED_LINEID as context, the call is dropped if the window is destroyed
    // before then.
    QTimer::singleShot(0, window->ED_LINEID, [window] { window->ED_LINEID->setFocus(); });
}
