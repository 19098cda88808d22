#include "Oxal_WizardNotebook.h"

#include <QLabel>
#include <QPushButton>

TWizardNotebook::TWizardNotebook(QWidget *parent)
    : QStackedWidget(parent)
{
}

QStringList TWizardNotebook::Pages() const
{
    QStringList names;
    for (int i = 0; i < count(); ++i)
        names << widget(i)->objectName();
    return names;
}

QString TWizardNotebook::FinishCaption()
{
    return QStringLiteral("&Finish");
}

QString TWizardNotebook::NextCaption()
{
    return QStringLiteral("&Next >>");
}

// The button's earlier receivers are dropped, not chained.
bool TWizardNotebook::takeOverClick(QPushButton *button, void (TWizardNotebook::*handler)())
{
    if (!button)
        return false;
    QObject::disconnect(button, &QPushButton::clicked, nullptr, nullptr);
    connect(button, &QPushButton::clicked, this, handler);
    return true;
}

void TWizardNotebook::SetbtnNext(QPushButton *button)
{
    m_btnNext = button;
    if (takeOverClick(button, &TWizardNotebook::nextClick) && count() == 1)
        button->setText(FinishCaption());
}

void TWizardNotebook::SetbtnBack(QPushButton *button)
{
    m_btnBack = button;
    if (takeOverClick(button, &TWizardNotebook::backClick))
        button->hide();
}

void TWizardNotebook::SetlblHeader(QLabel *label)
{
    m_lblHeader = label;
    showLine(label, m_headerCaption, PageIndex());
}

void TWizardNotebook::SetlblInfo(QLabel *label)
{
    m_lblInfo = label;
    showLine(label, m_infoCaption, PageIndex());
}

// A page without a line leaves the label as it was.
void TWizardNotebook::showLine(QLabel *label, const QStringList &lines, int index)
{
    if (label && index >= 0 && index < lines.size())
        label->setText(lines.at(index));
}

void TWizardNotebook::showPageCaptions()
{
    showLine(m_lblHeader, m_headerCaption, PageIndex());
    showLine(m_lblInfo, m_infoCaption, PageIndex());
}

bool TWizardNotebook::onLastPage() const
{
    return PageIndex() == count() - 1;
}

void TWizardNotebook::backClick()
{
    QObject *button = sender();
    if (count() == 1 || PageIndex() == 0) {
        if (m_btnBack)
            m_btnBack->hide();
    } else {
        SetPageIndex(PageIndex() - 1);
        showPageCaptions();
        if (m_btnNext)
            m_btnNext->setText(NextCaption());
    }
    if (PageIndex() == 0 && count() > 1 && m_btnBack)
        m_btnBack->hide();
    Q_EMIT OnButtonBackClick(button);
}

void TWizardNotebook::nextClick()
{
    QObject *button = sender();
    const bool final = count() == 1 || onLastPage();
    if (!final) {
        SetPageIndex(PageIndex() + 1);
        showPageCaptions();
        if (m_btnBack)
            m_btnBack->show();
    }
    if (onLastPage() && m_btnNext)
        m_btnNext->setText(FinishCaption());
    Q_EMIT OnButtonNextClick(button, final);
}
