/*
 * Runs a window with a list page and a settings page over one query, LocRQ1. The constructor
 * builds the widgets; Init_Form then links the query, restores the saved state and shows the list,
 * but reads no data itself. Read_Data takes the statement from Make_SQL, fetches the rows and, on
 * the first successful read, builds the columns. FormClose writes the state back.
 */
#include "Vell_BaseLastGridF.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridLayouts.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Oxal_WrappingToolBar.h>

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QGuiApplication>
#include <QKeySequence>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int lastGridListPage = 0;

QAction *lastGridAction(QWidget *owner, const QString &caption, const QString &hint, const QKeySequence &key = {})
{
    auto *action = new QAction(caption, owner);
    action->setToolTip(hint.isEmpty() ? caption : hint);
    action->setShortcut(key);
    // The keys act while the focus is inside the owner, so F5 or Escape reaches the window in use
    // and not its neighbours. This context needs the action to be added to the widget, as the next
    // call does.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    owner->addAction(action);
    return action;
}

} // namespace

TVellBaseLastGridF::TVellBaseLastGridF(QWidget *parent)
    : TVell_FormF(parent)
    , LocRQ1(new TOxalKbmClientQuery(this))
{
    bool_LocalIni = true;
    buildWidgets();
}

TVellBaseLastGridF::~TVellBaseLastGridF() = default;

void TVellBaseLastGridF::buildWidgets()
{
    refreshL = lastGridAction(this, u"Ανανέωση"_s, u"Ανανέωση από τη Βάση"_s, QKeySequence(Qt::Key_F5));
    DoExitL = lastGridAction(this, u"Έξοδος"_s, QString(), QKeySequence(Qt::Key_Escape));
    DoSettingsL = lastGridAction(this, u"Ρυθμίσεις"_s, QString());
    SaveSettL = lastGridAction(this, u"Καταγραφή"_s, QString());
    GotoGridL = lastGridAction(this, u"Λίστα"_s, u"Επιστροφή στην Λίστα"_s);
    connect(refreshL, &QAction::triggered, this, &TVellBaseLastGridF::Read_Data);
    connect(DoExitL, &QAction::triggered, this, [this] { CloseWindow(); });
    connect(DoSettingsL, &QAction::triggered, this, [this] { Display_Settings(true); });
    connect(GotoGridL, &QAction::triggered, this, [this] { Display_Settings(false); });

    ToolBar1 = new TOxalWrappingToolBar(this);
    ToolBar1->addAction(refreshL);
    ToolBar1->addAction(DoSettingsL);
    ToolBar1->addAction(GotoGridL);
    ToolBar1->addAction(DoExitL);
    PG = new QTabWidget(this);
    auto *listPage = new QWidget;
    KataxOn = new QCheckBox(u"Μέ Καταχώρηση"_s, listPage);
    // setChecked does not emit clicked, so restoring the box in Init_Form starts no read; a click
    // by the user does.
    connect(KataxOn, &QCheckBox::clicked, this, &TVellBaseLastGridF::Read_Data);
    LastGr = new TOxalGrid(listPage);
    lastView = new TOxalGridDBTableView;
    lastView->setObjectName(u"View1"_s);
    LastGr->addView(lastView);
    lastView->setDataSet(LocRQ1);
    auto *listLayout = new QVBoxLayout(listPage);
    listLayout->addWidget(KataxOn);
    listLayout->addWidget(LastGr, 1);
    auto *settingsPage = new QWidget;
    SettingsLayout = new QVBoxLayout(settingsPage);
    PG->addTab(listPage, u"Εγγραφές"_s);
    PG->addTab(settingsPage, u"Ρυθμίσεις"_s);
    // With the tab bar hidden, pages change through Display_Settings, which keeps the actions in
    // step with the page.
    PG->tabBar()->hide();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar1);
    layout->addWidget(PG, 1);
}

void TVellBaseLastGridF::AddRecordAction(QAction *action)
{
    m_recordActions.append(action);
    // Inserting before DoSettingsL puts the row actions between refresh and settings, in the order
    // they were added.
    ToolBar1->insertAction(DoSettingsL, action);
}

QFormLayout *TVellBaseLastGridF::AddMaximaForm(const QString &title)
{
    SettingsLayout->addWidget(new QLabel(title));
    auto *form = new QFormLayout;
    SettingsLayout->addLayout(form);
    return form;
}

QSpinBox *TVellBaseLastGridF::AddMaxEdit(QFormLayout &form, const QString &name, const QString &caption)
{
    auto *edit = new QSpinBox;
    edit->setObjectName(name);
    // The spin box clamps to this range: a stored maximum of 150000 would show, and be read back,
    // as 100000.
    edit->setRange(0, 100000);
    form.addRow(caption, edit);
    return edit;
}

QCheckBox *TVellBaseLastGridF::AddLogOn(const QString &caption)
{
    auto *box = new QCheckBox(caption);
    box->setObjectName(u"LogOn"_s);
    SettingsLayout->addWidget(box);
    return box;
}

QPushButton *TVellBaseLastGridF::AddSaveButton()
{
    auto *button = new QPushButton(SaveSettL->text());
    button->setObjectName(u"SaveB"_s);
    connect(button, &QPushButton::clicked, SaveSettL, &QAction::trigger);
    SettingsLayout->addWidget(button);
    // The stretch pushes the pieces above it to the top of the page, so this button is meant to be
    // added last.
    SettingsLayout->addStretch(1);
    return button;
}

void TVellBaseLastGridF::Init_Form()
{
    if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({LocRQ1});
    Init_CxGrids({LastGr}, false);
    ReadPosSize_FromIni();
    Update_Caption();
    KataxOn->setChecked(IniReadBool(u"KataxOn"_s, false));
    // This is the settings tab's index: buildWidgets adds the list first (0) and the settings
    // second (1).
    SetPageIdx = 1;
    Display_Settings(false);
}

void TVellBaseLastGridF::Read_Data()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    lastView->beginUpdate();
    // The guard runs on every way out, the error return included, so the view's update lock and
    // the wait cursor are each released exactly once.
    const auto release = qScopeGuard([this] {
        lastView->endUpdate();
        QGuiApplication::restoreOverrideCursor();
    });
    Make_SQL();
    try {
        if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
            dm->GetMulti({LocRQ1});
    } catch (const EOxalServerError &error) {
        OxalMessageDlg(error.message(), mtaError, {u"&ΟΚ"_s}, 1);
        return;
    }
    // A failed first read has returned above with the flag still false, so the next read tries
    // again. The stored layout is restored last because it applies to columns that must exist by
    // then.
    if (!m_viewBuilt && LocRQ1->isActive()) {
        // The flag also keeps the key field from being appended again on later reads.
        NoWantedFld.append(LastKeyField);
        Create_cxView_Fields(lastView, &NoWantedFld, {}, false);
        AfterOpen_Customize();
        Init_cxViewColumns(lastView);
        ReStore_TableViewLayout(lastView, LayoutFile, u"View1"_s);
        m_viewBuilt = true;
    }
}

void TVellBaseLastGridF::Display_Settings(bool settings)
{
    PG->setCurrentIndex(settings ? SetPageIdx : lastGridListPage);
    // DoSettingsL shares the fate of the row actions, and GotoGridL is its opposite, so one of the
    // two is available at a time.
    for (QAction *action : std::as_const(m_recordActions) + QList<QAction *>{DoSettingsL}) {
        action->setEnabled(!settings);
        action->setVisible(!settings);
    }
    GotoGridL->setEnabled(settings);
    GotoGridL->setVisible(settings);
}

void TVellBaseLastGridF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    iniWriteBool(u"KataxOn"_s, KataxOn->isChecked());
    Write_Settings();
    // Before the first successful read the view has no columns, and storing it then could replace
    // the saved layout with an empty one.
    if (m_viewBuilt)
        Store_TableViewLayout(lastView, LayoutFile, u"View1"_s);
    TVell_FormF::FormClose(Action);
}

int TVellBaseLastGridF::CurrentUserID()
{
    // Without user information the ID is 0, so the statements still get a number.
    return User_Info ? User_Info->User_id : 0;
}

bool TVellBaseLastGridF::HasCurrentRow() const
{
    return LocRQ1->isActive() && !LocRQ1->isEmpty();
}
