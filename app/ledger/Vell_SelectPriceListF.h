#pragma once

#include "Vell_LedgerKinds.h"

#include <Oxal_FormF.h>

#include <QColor>

class QListWidget;
class QToolButton;

// How an entry of the price-list picker is drawn: alternately on yellow (the
// first) and silver in maroon, the selected one in bold yellow on red.
struct TVell_PriceListEntryLook
{
    QColor background;
    QColor text;
    bool bold = false;
};
TVell_PriceListEntryLook Vell_PriceListEntryLook(int row, bool selected);

// An entry of the picker: the list's ID right-aligned in four places, then its name.
QString Vell_PriceListEntryText(int id, const QString &name);

// The modal price-list picker (kind 997): every cached list in the cache's
// order, a button for no list (0), Enter or a double-click for the selected
// list, Esc for none chosen (-1); the arrow keys wrap round at both ends.
class TZephSelectPriceListF : public TOxalFormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_SelectPriceList;
    static constexpr int MinimumHeight = 135;
    static constexpr int Cancelled = -1;

    explicit TZephSelectPriceListF(QWidget *parent = nullptr);
    ~TZephSelectPriceListF() override;

    // Fills the list from the cache and selects `previous` when it is above 0.
    void Prepare(const QString &caption, int previous);
    // Ends the picker with the answer.
    void Choose(int answer);
    void ChooseSelected();
    // The selected entry's row, -1 when none is selected.
    int SelectedRow() const;
    void FormClose(TOxalCloseAction &Action) override;

    QListWidget *ListBox;
    QToolButton *NoListB;
    int Chosen = Cancelled;

protected:
    bool FormKeyDown(QKeyEvent *event) override;

private:
    void wrapSelection(int step);
};

// Shows the picker modally with its top-left corner at `at`; the chosen
// list, 0 for no list, -1 when cancelled. An empty caption gives
// "Επιλογή Τιμοκαταλόγου".
int Vell_PickPriceList(const QPoint &at, int previous, const QString &caption = {});
