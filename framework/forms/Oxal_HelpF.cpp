/*
 * Shows the user's guide in a single window, a contents list beside a text browser. ShowContext
 * finds or creates the window, and the help map turns a context number into a page. The list, the
 * home action and ShowContext go through ShowPage, while links and the back and forward actions
 * work on the browser itself. Either way the browser's sourceChanged signal brings the list into
 * line.
 */
#include "Oxal_HelpF.h"

#include <Oxal_ApplLib.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_MessageHook.h>

#include <QAction>
#include <QDir>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QSplitter>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// The window deletes itself on closing and the QPointer then turns null, so the next request
// builds a new window instead of using a dead pointer.
QPointer<TOxalHelpF> &openedHelp()
{
    static QPointer<TOxalHelpF> opened;
    return opened;
}

QUrl withoutFragment(const QUrl &page)
{
    return page.adjusted(QUrl::RemoveFragment);
}
} // namespace

void TOxalHelpF::ShowContext(int context)
{
    const QString folder = Appl_Info ? Appl_Info->FilesInfo->Help_Path : QString();
    if (!openedHelp()) {
        // The map is read here just to learn whether there is any help, so that no empty window
        // appears; the window's constructor reads it again for itself.
        if (!TOxalHelpMap(folder).IsFound()) {
            OxalInfoMessage(u"Η Βοήθεια δεν βρέθηκε: λείπει το αρχείο «%1»."_s.arg(
                OxalHTMLEscape(QDir::toNativeSeparators(TOxalHelpMap::MapFileName(folder)))));
            return;
        }
        openedHelp() = new TOxalHelpF(folder, Appl_Info ? Appl_Info->MainForm : nullptr);
    }
    TOxalHelpF *help = openedHelp();
    help->ShowPage(help->Map().PageOf(context));
    help->show();
    help->raise();
    help->activateWindow();
}

TOxalHelpF *TOxalHelpF::Opened()
{
    return openedHelp();
}

TOxalHelpF::TOxalHelpF(const QString &helpFolder, QWidget *parent) : QWidget(parent, Qt::Window), m_map(helpFolder)
{
    setObjectName(u"HelpF"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"Βοήθεια"_s);
    // The controls must exist before fillContents, which adds its items to ContentsList.
    buildControls();
    fillContents();
    resize(1000, 680);
}

void TOxalHelpF::buildControls()
{
    auto *tools = new QToolBar(this);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    BackL = tools->addAction(u"Πίσω"_s);
    BackL->setObjectName(u"BackL"_s);
    BackL->setShortcut(QKeySequence::Back);
    ForwardL = tools->addAction(u"Εμπρός"_s);
    ForwardL->setObjectName(u"ForwardL"_s);
    ForwardL->setShortcut(QKeySequence::Forward);
    HomeL = tools->addAction(u"Αρχική Σελίδα"_s);
    HomeL->setObjectName(u"HomeL"_s);
    QAction *close = tools->addAction(u"Κλείσιμο"_s);
    close->setShortcut(Qt::Key_Escape);

    ContentsList = new QListWidget;
    ContentsList->setObjectName(u"ContentsList"_s);
    Browser = new QTextBrowser;
    Browser->setObjectName(u"Browser"_s);
    Browser->setOpenExternalLinks(true);
    auto *split = new QSplitter;
    split->addWidget(ContentsList);
    split->addWidget(Browser);
    split->setStretchFactor(1, 1);
    split->setSizes({240, 760});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tools);
    layout->addWidget(split);

    // A new browser has no history and its signals report only changes, so both actions start
    // disabled.
    BackL->setEnabled(false);
    ForwardL->setEnabled(false);
    connect(Browser, &QTextBrowser::backwardAvailable, BackL, &QAction::setEnabled);
    connect(Browser, &QTextBrowser::forwardAvailable, ForwardL, &QAction::setEnabled);
    connect(BackL, &QAction::triggered, Browser, &QTextBrowser::backward);
    connect(ForwardL, &QAction::triggered, Browser, &QTextBrowser::forward);
    connect(HomeL, &QAction::triggered, this, [this] { ShowPage(m_map.HomePage()); });
    connect(close, &QAction::triggered, this, &QWidget::close);
    connect(Browser, &QTextBrowser::sourceChanged, this, &TOxalHelpF::markCurrentTopic);
    // One user action, such as a double click, can send both this signal and itemClicked; the
    // later ShowPage finds the page already shown and adds nothing to the history.
    connect(ContentsList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { ShowPage(item->data(Qt::UserRole).toUrl()); });
    connect(ContentsList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { ShowPage(item->data(Qt::UserRole).toUrl()); });
}

void TOxalHelpF::fillContents()
{
    for (const TOxalHelpTopic &topic : m_map.Contents()) {
        auto *item = new QListWidgetItem(topic.title, ContentsList);
        item->setData(Qt::UserRole, topic.page);
    }
}

// A request for the page already shown does not load it again but scrolls to its anchor, if it has
// one. Asking twice for guide.html#print thus brings the reader back to that place after scrolling
// away.
void TOxalHelpF::ShowPage(const QUrl &page)
{
    if (page != Browser->source())
        Browser->setSource(page);
    else if (!page.fragment().isEmpty())
        Browser->scrollToAnchor(page.fragment());
}

QUrl TOxalHelpF::CurrentPage() const
{
    return Browser->source();
}

// The contents list follows the page shown, however it was reached; the
// browser tells the new page before its source() returns it.
void TOxalHelpF::markCurrentTopic(const QUrl &page)
{
    const QUrl shown = withoutFragment(page);
    for (int row = 0; row < ContentsList->count(); ++row) {
        // Anchors are left out of the comparison, so guide.html#print marks the entry for
        // guide.html; when several entries share a page, the first is marked.
        if (withoutFragment(ContentsList->item(row)->data(Qt::UserRole).toUrl()) == shown) {
            const QSignalBlocker quiet(ContentsList);
            ContentsList->setCurrentRow(row);
            return;
        }
    }
    ContentsList->clearSelection();
}
