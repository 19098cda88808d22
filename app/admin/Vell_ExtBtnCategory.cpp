/*
 * Builds two side panels of buttons, one for module settings and one for maintenance tools, and
 * shows them on request. The shared base makes the close label and the button categories, docks
 * itself when its owner is a main window, and hides. Each derived constructor then fills the
 * categories by looking up the owner's actions by name, so those actions must exist and be named
 * before the panel is built. The functions at the end find a panel by its type under the main form
 * and show it.
 */
#include "Vell_ExtBtnCategory.h"

#include <Oxal_ApplLib.h>
#include <Oxal_CategoryButtons.h>
#include <Oxal_HTMLabel.h>

#include <QAction>
#include <QDockWidget>
#include <QMainWindow>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int CloseLabelHeight = 25;
constexpr int ExtSettingsWidth = 130;
constexpr int ToolBoxWidth = 160;
// 0x9D9DFF in the blue-green-red order of the framework's colours: a light red.
constexpr TOxalColor ToolBoxColour = 10329599;
constexpr int TitleHeight = 40;
constexpr int WarningHeight = 130;

const QString systemScriptAction = u"DoEditApplScriptInMenuL"_s;

// Without autoFillBackground a child widget would not paint the new Window colour and its parent's
// would show through.
void setBackground(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// Only looks like a link; the click is handled by the panel's event filter, which recognises this
// label.
TOxalLabel *closeLabel(QWidget *parent)
{
    auto *label = new TOxalLabel(u">> Κλείσιμο <<"_s, parent);
    label->setObjectName(u"CloseL"_s);
    label->setFixedHeight(CloseLabelHeight);
    label->setAlignment(Qt::AlignCenter);
    label->setCursor(Qt::PointingHandCursor);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(palette);
    return label;
}

TOxalHTMLabel *toolBoxLabel(QWidget *parent, const QString &name, const QString &text, int height, int pointSize)
{
    auto *label = new TOxalHTMLabel(parent);
    label->setObjectName(name);
    label->setFixedHeight(height);
    label->SetVAlignment(tvaCenter);
    label->SetColor(ToolBoxColour);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(pointSize);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 0x80));
    label->setPalette(palette);
    label->SetHTMLText({text});
    return label;
}

} // namespace

TVellBtnCategoryPanel::TVellBtnCategoryPanel(QWidget *owner, int width, const QColor &colour)
    : TOxalPanel(owner)
    , CloseL(closeLabel(this))
    , CategButtons(new TOxalCategoryButtons(this))
    , m_owner(owner)
    , m_layout(new QVBoxLayout(this))
{
    setFrameShape(QFrame::NoFrame);
    setFixedWidth(width);
    setBackground(this, colour);
    CategButtons->SetImages(Appl_Info ? Appl_Info->Appl_MainImageList : nullptr);
    // The label's mouse events reach the panel through eventFilter, so CloseL needs no class or
    // signal of its own for the click.
    CloseL->installEventFilter(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(CloseL);
    m_layout->addWidget(CategButtons, 1);
    if (auto *window = qobject_cast<QMainWindow *>(owner)) {
        m_dock = new QDockWidget(window);
        m_dock->setObjectName(objectName() + u"Dock"_s);
        // An empty widget takes the place of the dock's title bar, and with no features the dock
        // cannot be closed, moved or floated by the user. CloseL is then the way to put the panel
        // away.
        m_dock->setTitleBarWidget(new QWidget(m_dock));
        m_dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
        // The dock becomes the panel's parent here. That is why m_owner is kept separately: the
        // parent no longer leads straight to the widget that holds the actions.
        m_dock->setWidget(this);
        window->addDockWidget(Qt::RightDockWidgetArea, m_dock);
    }
    HidePanel();
}

// Both levels are made visible: a panel without a dock was hidden itself, while a docked one was
// hidden through its dock.
void TVellBtnCategoryPanel::ShowPanel()
{
    setVisible(true);
    if (m_dock)
        m_dock->setVisible(true);
}

void TVellBtnCategoryPanel::HidePanel()
{
    if (m_dock)
        m_dock->setVisible(false);
    else
        setVisible(false);
}

// isHidden looks at the widget's own state, where isVisible would also be false while the main
// window is not on screen. The dock is tested too, because HidePanel hides only the dock when
// there is one.
bool TVellBtnCategoryPanel::PanelShown() const
{
    return !isHidden() && (!m_dock || !m_dock->isHidden());
}

bool TVellBtnCategoryPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Hides on the release of the left button, not on the press. The event is still passed to the
    // base class and not swallowed.
    if (watched == CloseL && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        HidePanel();
    return TOxalPanel::eventFilter(watched, event);
}

// Matches the object name among the owner's direct children only; an action nested deeper is not
// found. Gives null without an owner.
QAction *TVellBtnCategoryPanel::ownerAction(const QString &name) const
{
    return m_owner ? m_owner->findChild<QAction *>(name, Qt::FindDirectChildrenOnly) : nullptr;
}

TOxalButtonCategory *TVellBtnCategoryPanel::addCategory(const QString &caption, const QStringList &actionNames)
{
    TOxalButtonCategory *category = CategButtons->AddCategory(caption);
    // A name without an action is skipped, so the buttons keep the order of the list without gaps.
    // The category is made in any case, even if no name is found.
    for (const QString &name : actionNames)
        if (QAction *action = ownerAction(name))
            category->AddButton(action);
    return category;
}

TVellExtSettings::TVellExtSettings(QWidget *owner)
    : TVellBtnCategoryPanel(owner, ExtSettingsWidth, owner ? owner->palette().color(QPalette::Window) : QColor())
{
    setObjectName(u"ExtSettings"_s);
    addCategory(u"Collection"_s, {u"CollSettingsL"_s});
    addCategory(u"ΕΑΠ:Ιδιοκτησίες"_s,
                {u"DopropertiesTypesL"_s, u"DoOwnTypesL"_s, u"DoPropbarhTypesL"_s, u"DoTypoiEggrafeaBaronL"_s});
    addCategory(u"Δικόγραφα"_s, {u"Dikogr_SettingsL"_s, u"Dikogr_DefTypesL"_s});
    addCategory(u"Αναθέτες/Εξ.Συν"_s, creditorActions());
    addCategory(u"Λογιστική"_s, {u"LGSettingsL"_s, u"DoLGPeriodsL"_s});
    addCategory(u"ΕΛΤΑ"_s, {u"ELTASetDateL"_s, u"ELTAReportL"_s});
    addCategory(u"Ενσημα"_s, {u"Enshma_SettingsL"_s, u"Enshma_DocsL"_s, u"Enshma_newDocL"_s, u"Enshma_TotalsL"_s});
    addCategory(u"Κτηματολόγιο"_s, {u"KthmaSettingsL"_s, u"KthmaAllPlhrexL"_s, u"KthmaDirectorsL"_s});
}

QStringList TVellExtSettings::creditorActions() const
{
    // Needs at least one digit between the fixed parts: "DefCollCodes12L" matches, "DefCollCodesL"
    // and "DefCollCodes12" do not. New numbered actions of the owner thus appear without a change
    // here.
    static const QRegularExpression creditorAction(u"^DefCollCodes\\d+L$"_s);
    QStringList names;
    if (owner())
        for (const QAction *action : owner()->findChildren<QAction *>(Qt::FindDirectChildrenOnly))
            if (creditorAction.match(action->objectName()).hasMatch())
                names << action->objectName();
    return names;
}

TVellToolBox::TVellToolBox(QWidget *owner)
    : TVellBtnCategoryPanel(owner, ToolBoxWidth, OxalToQColor(ToolBoxColour))
    , TitleL(toolBoxLabel(this, u"TitleL"_s, u"<P align=\"center\">ToolBox</P>"_s, TitleHeight, 12))
    , WarningL(toolBoxLabel(this, u"WarningL"_s,
                            u"<u>ΠΡΟΣΟΧΗ:</u><br><br>Οι Λειτουργίες που παρέχονται εδώ, είναι MH ΑΝΤΙΣΤΡΕΨΙΜΕΣ!<br>"
                            "Προχωρείστε MONO αν είστε σίγουροι ότι γνωρίζετε τι κάνετε..."_s,
                            WarningHeight, 9))
{
    setObjectName(u"ToolBox"_s);
    QFont underlined = TitleL->font();
    underlined.setUnderline(true);
    TitleL->setFont(underlined);
    setBackground(CloseL, OxalToQColor(ToolBoxColour));
    // Index 0 is the close label and index 1 the buttons, so the title slips in between; the
    // warning goes to the end, below the buttons.
    panelLayout()->insertWidget(1, TitleL);
    panelLayout()->addWidget(WarningL);
    addCategory(u"Συγχωνεύσεις"_s,
                {u"DoMergePersonsL"_s, u"DoMergeDoyDikastL"_s, u"DoMergeCasesL"_s, u"DoMergeEnergL"_s});
    addCategory(u"Ειδικά για Drevik"_s,
                {u"DoDrevik_USerToEdikL"_s, u"DoDrevikPCentByThemeL"_s, u"DoDrevikRestActL"_s});
    addCategory(u"Μαζικές Διαγραφές"_s, {u"DoMassDel_MovesL"_s});
    addSystemTasks();
}

// Always there; its caption and button only for a user who may edit the
// application's script when the panel is built.
void TVellToolBox::addSystemTasks()
{
    // A missing action and a disabled one are treated alike. The test runs once, so enabling the
    // action later does not add its button.
    QAction *script = ownerAction(systemScriptAction);
    if (script && script->isEnabled())
        addCategory(u"Εργασίες Συστήματος"_s, {systemScriptAction});
    else
        addCategory(QString(), {});
}

namespace {

template <class Panel> void showMainWindowPanel()
{
    if (!Appl_Info || !Appl_Info->MainForm)
        return;
    // The search has to go through all levels, because docking has made the panel a child of its
    // dock and no longer of the main form. The type alone identifies the panel, so one of each
    // kind is expected.
    if (auto *panel = Appl_Info->MainForm->findChild<Panel *>())
        panel->ShowPanel();
}

} // namespace

void Vell_ShowExtSettings()
{
    showMainWindowPanel<TVellExtSettings>();
}

void Vell_ShowToolBox()
{
    showMainWindowPanel<TVellToolBox>();
}
