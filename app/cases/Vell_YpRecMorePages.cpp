/*
 * Builds the further pages of the case form (lawyers, user fields, memos, shares, history) and
 * keeps their controls in step with the form's lock. The build methods create the widgets and wire
 * them so that edits end in Field_Edited or in the data sets' handlers; picker buttons and grids
 * test IsInEdit at the moment of use. watchDetailTables hooks the two history tables,
 * lockMorePages applies a lock, and readMemoSettings and storeMemoSettings carry the memo fonts
 * and the auto-fill choice from and to the ini settings. The pages must be built first, since
 * locking and the settings use their widgets.
 */
#include "Vell_YpRec.h"

#include "Vell_YpRecPages.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateEdit.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridEditItem.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_NumEdit.h>
#include <Vell_ApplInfo.h>
#include <Vell_Lookups.h>
#include <Vell_PickerButtons.h>
#include <Vell_Routes.h>

#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int YpMoreDefaultFontSize = 9;
constexpr int YpMoreMinFontSize = 6;
constexpr int YpMoreMaxFontSize = 36;
constexpr int opponentLawyerPicker = 152;
constexpr int extLawyerPicker = 155;
// Select, the card button, clear and Add.
constexpr int lawyerPickerFlags = 15;
// The lowest ModalResultInt that pickGridUser takes as a choice.
constexpr int YpMoreUserPicked = 1;

// One grid column to build. The defaults make a bare pair of field and caption a visible, editable
// column; the two flags after the caption change that.
struct TYpMoreColumn {
    const char *field;
    const char *caption;
    bool shown = true;
    bool editable = true;
};

// The button is made without a parent; the layout it is added to gives it one. Auto-default is off
// so that Enter pressed elsewhere in a dialog does not click it.
QPushButton *ypMoreButton(const char *name, const QString &hint)
{
    auto *button = new QPushButton;
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setAutoDefault(false);
    return button;
}

// The name of a user without touching the lookups' slots, which carry
// the pickers' answers.
QString ypMoreUserName(const QVariant &id)
{
    if (id.isNull() || id.toInt() == 0)
        return {};
    const TOxalGlobF *globals = Oxal_GlobalsForm();
    const QVariant name = globals && globals->UserT->isActive()
                              ? globals->UserT->lookup(u"USR_ID"_s, {id.toInt()}, u"USR_NAME"_s)
                              : QVariant();
    return name.isNull() ? u"???"_s : name.toString();
}

void ypMoreFont(QPlainTextEdit *memo, bool fixed, int size)
{
    QFont font(fixed ? u"Courier New"_s : u"Tahoma"_s);
    font.setPointSize(size);
    memo->setFont(font);
}

TOxalGridColumn *ypMoreColumn(TOxalGridDBTableView *grid, const TYpMoreColumn &wanted)
{
    // The name takes in three characters of the caption because one field may feed two columns:
    // CAR_PERSON on RateGr gives RateGrCAR_PERSONID with a trailing blank, and
    // RateGrCAR_PERSONΟνο. Captions for the same field must therefore differ within their first
    // three characters.
    TOxalGridColumn *column = grid->createColumn(grid->objectName() + QString::fromLatin1(wanted.field)
                                                 + QString::fromUtf8(wanted.caption).left(3));
    column->fieldName = QString::fromLatin1(wanted.field);
    column->caption = QString::fromUtf8(wanted.caption);
    column->visible = wanted.shown;
    column->editing = wanted.editable;
    return column;
}

// The shown user name of a column bound to a user ID.
void ypMoreUserNames(TOxalGridColumn *column)
{
    // The cell still holds the ID and just its text is replaced, so the column is closed to
    // typing.
    column->editing = false;
    column->onGetDisplayText = [](const TOxalGridColumn &, int, const QVariant &value, QString &text) {
        text = ypMoreUserName(value);
    };
}

} // namespace

QWidget *TYpRecF::buildLawyersPage()
{
    AdikB = ypMoreButton("AdikB", u"Ορισμός Δικηγόρου Αντιδίκου"_s);
    EdikB = ypMoreButton("EdikB", u"Ορισμός Εξωτερικού Δικηγόρου"_s);
    DebitWayB = ypMoreButton("DebitWayB", u"Τρόπος Χρέωσης  Πελάτη:"_s);
    UsrCatBox = new QWidget;
    UsrCatBox->setObjectName(u"UsrCatBox"_s);
    UsrBoolBox = new QWidget;
    UsrBoolBox->setObjectName(u"UsrBoolBox"_s);
    UsrBoolBox->setAutoFillBackground(true);
    UsrBoolBox->setBackgroundRole(QPalette::Base);
    DebitWayPanel = new QWidget;
    auto *debit = new QHBoxLayout(DebitWayPanel);
    debit->setContentsMargins(0, 0, 0, 0);
    debit->addWidget(new QLabel(u"Τρόπος Χρέωσης  Πελάτη:"_s));
    debit->addWidget(DebitWayB, 1);
    auto *page = new QWidget;
    auto *layout = new QGridLayout(page);
    layout->addWidget(new QLabel(u"Δικηγόρος Αντιδίκου:"_s), 0, 0);
    layout->addWidget(AdikB, 0, 1);
    layout->addWidget(new QLabel(u"Εξωτερικός Δικηγόρος:"_s), 1, 0);
    layout->addWidget(EdikB, 1, 1);
    layout->addWidget(UsrCatBox, 2, 0, Qt::AlignTop | Qt::AlignLeft);
    layout->addWidget(UsrBoolBox, 2, 1, Qt::AlignTop | Qt::AlignLeft);
    layout->addWidget(DebitWayPanel, 3, 0, 1, 2);
    layout->setRowStretch(2, 1);
    for (QPushButton *lawyer : {AdikB, EdikB}) {
        lawyer->setContextMenuPolicy(Qt::CustomContextMenu);
        // The ID is read when the menu is asked for, so the card follows the lawyer chosen by
        // then, not the one at build time.
        connect(lawyer, &QWidget::customContextMenuRequested, this,
                [this, lawyer] { askLawyerCard(lawyer == AdikB ? Adik_ID : Edik_ID); });
    }
    connect(AdikB, &QPushButton::clicked, this, [this] {
        // The tooltip passed on is the one showLawyer sets: the name with the ID, or an empty text
        // when no lawyer is set.
        if (IsInEdit)
            Vell_Routes().Persons.Vell_ShowLspPicker.Run(AdikB->toolTip(), u"Ορισμός Δικηγόρου Αντιδίκου"_s,
                                                         lawyerPickerFlags, opponentLawyerPicker, this);
    });
    connect(EdikB, &QPushButton::clicked, this, [this] {
        if (IsInEdit)
            Vell_Routes().Persons.Vell_ShowLspPicker.Run(EdikB->toolTip(), u"Ορισμός Εξωτερικού Δικηγόρου"_s,
                                                         lawyerPickerFlags, extLawyerPicker, this);
    });
    connect(DebitWayB, &QPushButton::clicked, this, [this] {
        if (IsInEdit)
            Vell_Routes().Persons.Vell_SelectVarCateg.Run(DebitWayB->toolTip(), this, u"Τρόπος Χρέωσης Πελάτη:"_s, 10);
    });
    return page;
}

QWidget *TYpRecF::buildUserFieldsPage()
{
    UsrStrNumBox = new QWidget;
    UsrStrNumBox->setObjectName(u"UsrStrNumBox"_s);
    auto *scroll = new QScrollArea;
    scroll->setWidget(UsrStrNumBox);
    scroll->setWidgetResizable(true);
    return scroll;
}

// Builds one memo page with its font controls and hands the three widgets back through the
// reference parameters, so the method can serve more than one memo. The size box and the check box
// take the memo's object name with Size or Fixed appended.
QWidget *TYpRecF::buildMemoPage(const QString &title, QPlainTextEdit *&memo, QSpinBox *&size, QCheckBox *&fixed,
                                const char *name)
{
    memo = new QPlainTextEdit;
    memo->setObjectName(QString::fromLatin1(name));
    size = new QSpinBox;
    size->setObjectName(QString::fromLatin1(name) + u"Size"_s);
    // A value outside 6 to 36 is brought to the nearer end by the spin box, so a stored size of 50
    // is shown and applied as 36.
    size->setRange(YpMoreMinFontSize, YpMoreMaxFontSize);
    size->setValue(YpMoreDefaultFontSize);
    fixed = new QCheckBox(u"Χρήση Γραμματοσειράς Σταθερού πλάτους Χαρ/ρων"_s);
    fixed->setObjectName(QString::fromLatin1(name) + u"Fixed"_s);
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *tools = new QHBoxLayout;
    tools->addWidget(new QLabel(title));
    tools->addStretch();
    tools->addWidget(new QLabel(u"Μέγεθος:"_s));
    tools->addWidget(size);
    tools->addWidget(fixed);
    layout->addLayout(tools);
    layout->addWidget(memo, 1);
    // Plain pointer copies for the lambdas, which live on after this call and must not refer to
    // its parameters.
    QPlainTextEdit *edit = memo;
    QSpinBox *sizeEd = size;
    QCheckBox *fixedCB = fixed;
    const auto refont = [edit, sizeEd, fixedCB] { ypMoreFont(edit, fixedCB->isChecked(), sizeEd->value()); };
    connect(size, &QSpinBox::valueChanged, this, refont);
    connect(fixed, &QCheckBox::toggled, this, refont);
    connect(memo, &QPlainTextEdit::textChanged, this, [this, edit] {
        // textChanged also fires when code fills the memo; text set while the memo is read-only is
        // thus not counted as an edit.
        if (!edit->isReadOnly())
            Field_Edited(edit);
    });
    return page;
}

QWidget *TYpRecF::buildSharesPage()
{
    OriginB = ypMoreButton("OriginB", u"Ορισμός Originator Υπόθεσης"_s);
    RespB = ypMoreButton("RespB", u"Επιλογή Υπευθύνου Υπόθεσης"_s);
    OriginPcEd = new TOxalNumEdit;
    OriginPcEd->setObjectName(u"OriginPcEd"_s);
    RespPcEd = new TOxalNumEdit;
    RespPcEd->setObjectName(u"RespPcEd"_s);
    for (TOxalNumEdit *percent : {OriginPcEd, RespPcEd}) {
        percent->SetDecimals(2);
        // textEdited reports typing but not text set by code, so showing a stored share does not
        // reach Field_Edited.
        connect(percent, &QLineEdit::textEdited, this, [this, percent] { Field_Edited(percent); });
    }
    OriginPanel = new QWidget;
    auto *origin = new QGridLayout(OriginPanel);
    origin->addWidget(new QLabel(u"Originator Υπόθεσης:"_s), 0, 0);
    origin->addWidget(OriginB, 0, 1);
    origin->addWidget(new QLabel(u"Ποσοστό:"_s), 0, 2);
    origin->addWidget(OriginPcEd, 0, 3);
    origin->addWidget(new QLabel(u"Χειριστής Υπόθεσης:"_s), 1, 0);
    origin->addWidget(RespB, 1, 1);
    origin->addWidget(new QLabel(u"Ποσοστό:"_s), 1, 2);
    origin->addWidget(RespPcEd, 1, 3);
    connect(OriginB, &QPushButton::clicked, this, [this] { openOriginPicker(true); });
    connect(RespB, &QPushButton::clicked, this, [this] { openOriginPicker(false); });

    UserPCGrid = new TOxalGrid;
    UserPCGr = new TOxalGridDBTableView;
    UserPCGr->setObjectName(u"UserPCGr"_s);
    UserPCGrid->addView(UserPCGr);
    UserPCGr->setDataSet(UserV);
    ypMoreColumn(UserPCGr, {"PersonName", "Ονοματεπώνυμο", true, false});
    ypMoreColumn(UserPCGr, {"CRY_PCENT1", "Συμμετοχή (%):"});
    UserPCGr->columnsChanged();
    UserPCGr->setAppending(false);
    UserPCGr->setInserting(false);
    UserPCGr->setDeleting(false);
    // Asked when a cell is about to be edited, so this grid follows IsInEdit without a line of its
    // own in lockMorePages.
    UserPCGr->onEditing = [this](int, int) { return IsInEdit; };

    NextCallEd = new TOxalDateEdit;
    NextCallEd->setObjectName(u"NextCallEd"_s);
    NotCallEd = new TOxalDateEdit;
    NotCallEd->setObjectName(u"NotCallEd"_s);
    for (TOxalDateEdit *date : {NextCallEd, NotCallEd})
        connect(date, &QLineEdit::textEdited, this, [this, date] { Field_Edited(date); });
    auto *page = new QWidget;
    auto *layout = new QGridLayout(page);
    layout->addWidget(OriginPanel, 0, 0, 1, 3);
    layout->addWidget(UserPCGrid, 1, 0, 1, 3);
    layout->addWidget(new QLabel(u"Ημερομηνία Επόμενης Κλήσης:"_s), 2, 0);
    layout->addWidget(NextCallEd, 2, 1);
    layout->addWidget(new QLabel(u"Nα μην κληθεί πρίν την:"_s), 3, 0);
    layout->addWidget(NotCallEd, 3, 1);
    layout->setColumnStretch(2, 1);
    return page;
}

QWidget *TYpRecF::buildHistoryPage()
{
    RateGrid = new TOxalGrid;
    RateGr = new TOxalGridDBTableView;
    RateGr->setObjectName(u"RateGr"_s);
    RateGrid->addView(RateGr);
    HUserGrid = new TOxalGrid;
    HUserGr = new TOxalGridDBTableView;
    HUserGr->setObjectName(u"HUserGr"_s);
    HUserGrid->addView(HUserGr);
    buildRateColumns();
    buildCollColumns();
    AutoFillCB = new QCheckBox(u"Με την προσθήκη Νέου Χειριστή, αυτόματη συμπλήρωση της Λήξης του προηγούμενου"_s);
    AutoFillCB->setObjectName(u"AutoFillCB"_s);
    AutoFillCB->setToolTip(u"Ισχύει μόνο για μία πρόσθετη ανάθεση"_s);
    connect(AutoFillCB, &QCheckBox::toggled, this, [this](bool on) { CrossColl_AutoFill = on; });

    RatesPanel = new QGroupBox(u"  Αξιολογήσεις Υποθέσεως  "_s);
    auto *rates = new QVBoxLayout(RatesPanel);
    rates->addWidget(RateGrid);
    CollDatesPanel = new QGroupBox(u"Αναθέσεις σε Χειριστές (με Ιστορικότητα)"_s);
    auto *periods = new QVBoxLayout(CollDatesPanel);
    periods->addWidget(AutoFillCB);
    periods->addWidget(HUserGrid);
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(RatesPanel, 1);
    layout->addWidget(CollDatesPanel, 1);
    return page;
}

// The evaluator is typed as an ID or picked with the column's button.
void TYpRecF::buildRateColumns()
{
    RateGr->setDataSet(RateQ);
    // The edit items get the form as parent, so they live as long as it does, and the columns
    // refer to them through repositoryItem.
    auto *date = new TOxalGridEditItem(TOxalGridEditItem::Date, u"RateDateEd"_s, this);
    auto *user = new TOxalGridEditItem(TOxalGridEditItem::ButtonEdit, u"RateUserEd"_s, this);
    ypMoreColumn(RateGr, {"CAR_DATE", "Ημερομηνία"})->repositoryItem = date;
    ypMoreColumn(RateGr, {"CAR_PERSON", "ID Αξιολ."})->repositoryItem = user;
    ypMoreUserNames(ypMoreColumn(RateGr, {"CAR_PERSON", "Ονοματεπώνυμο Αξιολογητή"}));
    auto *centred = new TOxalGridEditItem(TOxalGridEditItem::Text, u"RateTextEd"_s, this);
    centred->setAlignment(Qt::AlignCenter);
    TOxalGridColumn *rating = ypMoreColumn(RateGr, {"CAR_STR1", "Αξιολόγηση"});
    rating->headerAlignment = Qt::AlignCenter;
    rating->repositoryItem = centred;
    ypMoreColumn(RateGr, {"CAR_WHEN_UPD", "Τελ.Ενημέρωση", true, false});
    ypMoreUserNames(ypMoreColumn(RateGr, {"CAR_USER_UPD", "Χειρ.Τελ.Ενημ."}));
    // The key column stays hidden but must exist, as onEditing below reads the row's ID through
    // its column index.
    ypMoreColumn(RateGr, {"CAR_ID", "ID", false, false})->hidden = true;
    RateGr->columnsChanged();
    // Judged row by row: the form must be in edit and the row's key, with the insert and update
    // rights, must pass DetailRowEditable.
    RateGr->onEditing = [this](int row, int) {
        const QVariant id = RateGr->value(row, RateGr->indexOfColumn(RateGr->columnByFieldName(u"CAR_ID"_s)));
        return IsInEdit && DetailRowEditable(id, CanInsertRates, CanUpdateRates);
    };
    connect(user, &TOxalGridEditItem::buttonClicked, this,
            [this] { pickGridUser(RateGr, u"CAR_PERSON"_s, u"Επιλογή Αξιολογητή..."_s, u"CAR_ID"_s); });
}

void TYpRecF::buildCollColumns()
{
    HUserGr->setDataSet(CrossCollQ);
    auto *user = new TOxalGridEditItem(TOxalGridEditItem::ButtonEdit, u"CollUserEd"_s, this);
    auto *date = new TOxalGridEditItem(TOxalGridEditItem::Date, u"CollDateEd"_s, this);
    ypMoreColumn(HUserGr, {"CCC_USER", "ID Χειριστή"})->repositoryItem = user;
    ypMoreUserNames(ypMoreColumn(HUserGr, {"CCC_USER", "Χειριστής"}));
    ypMoreColumn(HUserGr, {"CCC_BEGDATE", "Από..."})->repositoryItem = date;
    ypMoreColumn(HUserGr, {"CCC_ENDDATE", "...μέχρι"})->repositoryItem = date;
    ypMoreColumn(HUserGr, {"CCC_WHEN_INS", "Εισαγωγή", true, false});
    ypMoreColumn(HUserGr, {"CCC_WHEN_UPD", "Τελ.Ενημέρωση", true, false});
    ypMoreUserNames(ypMoreColumn(HUserGr, {"CCC_USER_INS", "Χειρ.Εισαγ."}));
    TOxalGridColumn *updater = ypMoreColumn(HUserGr, {"CCC_USER_UPD", "Χειρ.τελ.Ενημ.", false});
    ypMoreUserNames(updater);
    ypMoreColumn(HUserGr, {"CCC_ID", "ID", false, false})->hidden = true;
    HUserGr->columnsChanged();
    HUserGr->onEditing = [this](int row, int) {
        const QVariant id = HUserGr->value(row, HUserGr->indexOfColumn(HUserGr->columnByFieldName(u"CCC_ID"_s)));
        return IsInEdit && DetailRowEditable(id, CanInsertColl, CanUpdateColl);
    };
    connect(user, &TOxalGridEditItem::buttonClicked, this,
            [this] { pickGridUser(HUserGr, u"CCC_USER"_s, u"Επιλογή Χειριστή..."_s, u"CCC_ID"_s); });
}

// The picked user goes into the focused row, put into edit state first.
void TYpRecF::pickGridUser(TOxalGridDBTableView *grid, const QString &column, const QString &caption,
                           const QString &key)
{
    TOxalDataSet *rows = grid->dataSet();
    const bool rates = grid == RateGr;
    // An empty table in browse state has no row to receive the user; one being inserted is let
    // through even though nothing is posted yet.
    if (!IsInEdit || !Appl_Info || (rows->state() == TOxalDataSetState::Browse && rows->isEmpty()))
        return;
    // The rights are asked for a row at rest; one already in edit or insert state goes on without
    // this test.
    if (rows->state() == TOxalDataSetState::Browse
        && !DetailRowEditable(rows->fieldByName(key).value(), rates ? CanInsertRates : CanInsertColl,
                              rates ? CanUpdateRates : CanUpdateColl))
        return;
    // Preset to a value below YpMoreUserPicked, so a dialog closed without setting a result reads
    // as no choice, and an older result is not taken for a new one.
    Appl_Info->ModalResultInt = -999;
    Vell_Routes().Persons.Vell_SelectUserModal.Run(caption, this, caption);
    if (Appl_Info->ModalResultInt < YpMoreUserPicked)
        return;
    // edit() is for a row at rest; a row already being inserted or edited keeps its state and
    // takes the user as one more change. The user's ID comes from slot 0 of Var_Arr.
    if (rows->state() == TOxalDataSetState::Browse)
        rows->edit();
    rows->fieldByName(column).setInteger(Appl_Info->Var_Arr[0].toInt());
}

// The before-post handlers pass on the result of the form's own checks. Posting and deleting share
// one reaction per table, so the loops write the same lambda into both event members.
void TYpRecF::watchDetailTables()
{
    RateQ->beforePost = [this](TOxalDataSet &rows) { return RateQBeforePost(rows); };
    CrossCollQ->beforePost = [this](TOxalDataSet &rows) { return CrossCollQBeforePost(rows); };
    for (TOxalDataSet::Event *event : {&RateQ->afterPost, &RateQ->afterDelete})
        *event = [this](TOxalDataSet &) { Field_Edited(RateQ); };
    for (TOxalDataSet::Event *event : {&CrossCollQ->afterPost, &CrossCollQ->afterDelete})
        *event = [this](TOxalDataSet &) { CrossCollSDataChange(); };
}

// Unlocked, the grids follow the rights of their tables; locked, they only show.
void TYpRecF::followDetailRights(bool lock)
{
    // The insert right alone already opens a grid for editing, because a new row has to be typed
    // in: mayInsert true and mayUpdate false give setEditing(true), and the grid's onEditing test
    // then decides for the single row. With lock true every setter below gets false.
    const QList<std::tuple<TOxalGridDBTableView *, bool, bool, bool>> grids = {
        {RateGr, CanInsertRates, CanUpdateRates, CanDeleteRates}, {HUserGr, CanInsertColl, CanUpdateColl, CanDeleteColl}};
    for (const auto &[grid, mayInsert, mayUpdate, mayDelete] : grids) {
        grid->setEditing(!lock && (mayInsert || mayUpdate));
        grid->setDeleting(!lock && mayDelete);
        grid->setInserting(!lock && mayInsert);
        grid->setAppending(!lock && mayInsert);
        grid->setCellSelection(!lock);
    }
}

// LockFields calls this once IsInEdit holds the new state, so what the grids' onEditing tests read
// already fits the lock set here.
void TYpRecF::lockMorePages(bool lock)
{
    for (QWidget *control : std::initializer_list<QWidget *>{AdikB, EdikB, DebitWayB, OriginB, RespB})
        control->setEnabled(!lock);
    // Read-only rather than disabled, so the text can still be scrolled, selected and copied.
    for (QPlainTextEdit *memo : {ParatMemo, InternMemo})
        memo->setReadOnly(lock);
    for (QLineEdit *edit : std::initializer_list<QLineEdit *>{OriginPcEd, RespPcEd, NextCallEd, NotCallEd})
        edit->setReadOnly(lock);
    LockFields_UserDef(lock);
    followDetailRights(lock);
}

void TYpRecF::readMemoSettings()
{
    ParatFixedCB->setChecked(IniReadBool(u"Font_Kind"_s, false));
    ParatSizeEd->setValue(IniReadInteger(u"Font_Size"_s, YpMoreDefaultFontSize));
    InternFixedCB->setChecked(IniReadBool(u"Font_Kind_Int"_s, true));
    InternSizeEd->setValue(IniReadInteger(u"Font_Size_Int"_s, YpMoreDefaultFontSize));
    // Applied directly as well, because the boxes signal just real changes: a stored size of 9
    // equals the one set at build time and would leave the memo in its default font.
    ypMoreFont(ParatMemo, ParatFixedCB->isChecked(), ParatSizeEd->value());
    ypMoreFont(InternMemo, InternFixedCB->isChecked(), InternSizeEd->value());
    AutoFillCB->setChecked(IniReadBool(u"CrossColl_AutoFill"_s, false));
    // For the same reason the member is set here: an unchecked box that stays unchecked sends no
    // toggled signal.
    CrossColl_AutoFill = AutoFillCB->isChecked();
}

// Writes the same five keys that readMemoSettings reads; a key renamed in one must be renamed in
// the other, or the choice falls back to its default.
void TYpRecF::storeMemoSettings()
{
    iniWriteBool(u"Font_Kind"_s, ParatFixedCB->isChecked());
    IniWriteInteger(u"Font_Size"_s, ParatSizeEd->value());
    iniWriteBool(u"Font_Kind_Int"_s, InternFixedCB->isChecked());
    IniWriteInteger(u"Font_Size_Int"_s, InternSizeEd->value());
    iniWriteBool(u"CrossColl_AutoFill"_s, AutoFillCB->isChecked());
}

void TYpRecF::showLawyer(QPushButton *button, int id, const QString &name)
{
    // ID 0 means no lawyer. With ID 42 the button shows the name, and its tooltip the name, a
    // carriage return and (ID: 42).
    button->setText(id ? name : Vell_NotSetText());
    button->setToolTip(id ? u"%1\r(ID: %2)"_s.arg(name).arg(id) : QString());
}

void TYpRecF::askLawyerCard(int id)
{
    if (id == 0 || CustV->isEmpty())
        return;
    if (OxalMessageDlg(u"Πρόκειται να ανοίξετε τη κάρτα του επιλεγμένου προσώπου.\rΤο επιθυμείτε;"_s, mkInformation,
                       {OxalCap_Yes, u"Όχ&ι"_s}, 2)
        == 1)
        Vell_Routes().Persons.Vell_OpenPersonCard.Run(bas_caption, id);
}

void TYpRecF::showDebitWay()
{
    DebitWayB->setText(DebitWay_ID ? Get_VC_Descr(DebitWay_ID) : Vell_NotSetText());
    DebitWayB->setToolTip(DebitWay_ID ? Get_VC_FullDescr(DebitWay_ID) : u"Τρόπος Χρέωσης  Πελάτη:"_s);
}
