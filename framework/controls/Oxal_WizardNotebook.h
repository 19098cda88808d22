#pragma once

#include <QPointer>
#include <QStackedWidget>
#include <QStringList>

class QPushButton;
class QLabel;

// A stack of wizard pages driven by two linked buttons, Back and Next, with a
// header and an information label kept in step with the page. Next turns into
// "&Finish" on the last page, and its event tells whether the wizard ended.
// Only the two buttons' handlers keep buttons and labels in step: a page
// changed in code updates neither.
class TWizardNotebook : public QStackedWidget
{
    Q_OBJECT
public:
    explicit TWizardNotebook(QWidget *parent = nullptr);

    // The pages' names, one per page in order.
    QStringList Pages() const;
    int PageIndex() const { return currentIndex(); }
    void SetPageIndex(int value) { setCurrentIndex(value); }

    // Linking a button takes its click over: whatever else was connected to
    // its clicked signal is dropped, not chained. A linked button or label that
    // is destroyed first simply drops out of the link.
    QPushButton *btnNext() const { return m_btnNext; }
    void SetbtnNext(QPushButton *button);
    QPushButton *btnBack() const { return m_btnBack; }
    void SetbtnBack(QPushButton *button);
    QLabel *lblHeader() const { return m_lblHeader; }
    void SetlblHeader(QLabel *label);
    QLabel *lblInfo() const { return m_lblInfo; }
    void SetlblInfo(QLabel *label);

    // Line n is the text of page n; the labels take it when the page changes.
    const QStringList &HeaderCaption() const { return m_headerCaption; }
    void SetHeaderCaption(const QStringList &lines) { m_headerCaption = lines; }
    const QStringList &InfoCaption() const { return m_infoCaption; }
    void SetInfoCaption(const QStringList &lines) { m_infoCaption = lines; }

    static QString FinishCaption();
    static QString NextCaption();

Q_SIGNALS:
    void OnButtonBackClick(QObject *sender);
    void OnButtonNextClick(QObject *sender, bool FinalState);

private:
    void backClick();
    void nextClick();
    void showPageCaptions();
    bool onLastPage() const;
    bool takeOverClick(QPushButton *button, void (TWizardNotebook::*handler)());
    static void showLine(QLabel *label, const QStringList &lines, int index);

    QPointer<QPushButton> m_btnNext;
    QPointer<QPushButton> m_btnBack;
    QPointer<QLabel> m_lblHeader;
    QPointer<QLabel> m_lblInfo;
    QStringList m_headerCaption;
    QStringList m_infoCaption;
};
