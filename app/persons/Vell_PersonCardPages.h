#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class TOxalFormF;
class TOxalKbmClientQuery;
class TVellCasesPersonF;

// A page of the customer's and the opponent's card that a subsystem above
// the persons supplies (the person's properties, the creditor's records of
// them, his settlements). The card makes the page when it is built, reads it
// on its first showing only, reads it again on its own refresh, writes the
// page's queries in its store's one request, and hands it the call-backs its
// provider asked for.
class TVell_PersonCardPage : public QWidget
{
    Q_OBJECT
public:
    explicit TVell_PersonCardPage(TVellCasesPersonF &host);
    ~TVell_PersonCardPage() override;

    TVellCasesPersonF &Host() const { return m_host; }

    // The first showing of the page: binds its queries and reads.
    virtual void Init_Frame() = 0;
    // The card's refresh, once the page was read.
    virtual void Refresh_Frame() = 0;
    // The queries the card's store writes with its own, origins set; none
    // unless the page edits rows the card stores.
    virtual QList<TOxalKbmClientQuery *> WriteBack_Queries() { return {}; }
    // Before the card stores: what is still being edited is posted, so that
    // the store writes it instead of leaving it behind.
    virtual void Before_Store() {}
    // The card closes: the page keeps its layouts.
    virtual void Close_Frame() {}
    // The card leaves (false) or enters (true) read-only mode.
    virtual void Lock_Frame(bool Lock) { Q_UNUSED(Lock) }
    // A call-back of the kind the provider asked for.
    virtual void Card_CallBack(TOxalFormF *Sender, int What)
    {
        Q_UNUSED(Sender)
        Q_UNUSED(What)
    }

    bool Initialised() const { return m_initialised; }
    // The card's rights of the provider's selection.
    bool CanInsert = false;
    bool CanUpdate = false;

private:
    friend class TVellCasesPersonF;
    TVellCasesPersonF &m_host;
    bool m_initialised = false;
};

// What a subsystem registers for the cards of the kinds it serves: the tab's
// caption, the selection whose insert and update rights the page gets, the
// call-back kinds it receives, and the maker of the page for a card.
struct TVell_PersonCardPageProvider
{
    QString Name;
    QString Caption;
    QList<int> PersonKinds;
    int RightsSelection = 0;
    QList<int> CallBackKinds;
    std::function<TVell_PersonCardPage *(TVellCasesPersonF &Host)> Create;
    // The page of the person's properties, which the opponent card's caption
    // shortcut brings forward.
    bool Properties = false;
};

// Registers the provider in the order of the tabs; one of the same name is
// replaced, so that a second set-up adds no second page.
void Vell_SetPersonCardPage(TVell_PersonCardPageProvider provider);
const QList<TVell_PersonCardPageProvider> &Vell_PersonCardPageProviders();
