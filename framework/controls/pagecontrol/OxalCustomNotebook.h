#pragma once

#include "Oxal_Colors.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>
#include <stdexcept>

class TOxalTabSheetPlus;

// Raised for an operation the control can't take, such as a child that is not
// one of its pages.
class EInvalidOperation : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The page list under the page control: an ordered list of sheets (which it
// doesn't own), the one shown, and the events around a change of page.
class TOxalCustomNotebook : public QWidget
{
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject *sender)>;
    using TPageChangingEvent = std::function<void(QObject *sender, int pageIndex, bool &allowChange)>;
    using TPageCloseEvent = std::function<void(QObject *sender, int pageIndex, bool &accept)>;

    explicit TOxalCustomNotebook(QWidget *parent = nullptr);
    ~TOxalCustomNotebook() override;

    TNotifyEvent OnChange;
    TPageChangingEvent OnChanging;
    TPageCloseEvent OnPageClose;

    TOxalTabSheetPlus *ActivePage() const { return m_activePage; }
    void SetActivePage(TOxalTabSheetPlus *page);
    int ActivePageIndex() const { return m_activePageIndex; }
    void SetActivePageIndex(int index);

    TColor Color() const { return m_color; }
    void SetColor(TColor color);

    // While a window builds its pages it sets this, so that the set-up fires
    // no page events.
    bool Loading() const { return m_loading; }
    void SetLoading(bool loading) { m_loading = loading; }

    void AddPage(TOxalTabSheetPlus *page, bool insert);
    void InsertPage(int index, TOxalTabSheetPlus *page);
    virtual void RemovePage(TOxalTabSheetPlus *page);
    void DeletePage(TOxalTabSheetPlus *page);
    void MovePage(int from, int to);
    void SetPageIndex(TOxalTabSheetPlus *page, int index);
    TOxalTabSheetPlus *GetPages(int index) const;
    int GetPageIndex(const TOxalTabSheetPlus *page) const;
    int GetPageCount() const { return int(m_pageList.size()); }
    void SetPages(int, TOxalTabSheetPlus *) {}

    // A sheet becomes a page; any other control raises EInvalidOperation.
    void InsertControl(QWidget *control);

    void SelectNextPage();
    void SelectPrevPage();

    virtual void ShowActiveTab() {}
    virtual int GetPageAreaHeight() const { return height(); }
    virtual void RefreshPage(int) {}

    // Called by a sheet that is going away.
    void PageDestroyed(TOxalTabSheetPlus *page);
    // Called by a sheet whose caption changed, for its accelerator.
    void CaptionChanged();

protected:
    virtual void Change();
    virtual void Changing(int pageIndex, bool &allowChange);
    virtual void DoPageClose(int pageIndex, bool &accept);
    // The part of the client area that the pages fill.
    virtual QRect AdjustClientRect(const QRect &rect) const { return rect; }
    // Places the pages again after the page area changed.
    void LayoutPages();
    static bool IsShown(const TOxalTabSheetPlus *page);

    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

    QList<TOxalTabSheetPlus *> m_pageList;

private:
    void hideOldPage(TOxalTabSheetPlus *old);
    void showNewPage(TOxalTabSheetPlus *page, int newIndex);
    void adoptPage(TOxalTabSheetPlus *page);
    void activatePageAfterRemoval(TOxalTabSheetPlus *gone);
    void grabAccelerators();

    TOxalTabSheetPlus *m_activePage = nullptr;
    int m_activePageIndex = -1;
    TColor m_color = clBtnFace;
    bool m_loading = false;
    bool m_destroying = false;
    QHash<int, TOxalTabSheetPlus *> m_accelerators;
};
