#pragma once

#include "Vell_ShellKinds.h"

#include <Oxal_FormF.h>

#include <QList>
#include <QPointer>

class TOxalHTMLabel;

// The information box: versions of the database, of the application server
// and of this program, the server's address, the database and the
// workstation. At start-up it stays on top until the user is logged in; the
// About action shows it as an ordinary window.
class TVell_InfoF : public TOxalFormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_InfoBox;
    static constexpr int Indent = 110;

    explicit TVell_InfoF(QWidget *parent = nullptr);

    // Fills the version block and the server block from the application
    // information; runs whenever the box is shown.
    virtual void Update_Info();
    void FormClose(TOxalCloseAction &Action) override;
    // The start-up box: on top of the program's windows but never of a
    // dialog or message box of the start-up, which it leaves the screen to
    // while one is shown; it never takes the focus and keeps no position.
    void SetStartupMode();

    QString CurrentApplName;
    TOxalHTMLabel *InfoHTM;
    TOxalHTMLabel *ASHTM;
    TOxalHTMLabel *UserPathL;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void giveWayTo(QWidget *window);
    void returnWhenClear(QWidget *window);

    bool m_startup = false;
    QList<QPointer<QWidget>> m_inFront;
};

// The text of a version pair "current / needed", or "Unknown yet!" while
// either side is not known.
QString Vell_VersionPairText(const QString &current, const QString &needed);

// 0 shows the start-up box, 1 the About box; an open box comes forward.
void Vell_Show_StartupInfo(int flag);
// Refreshes an open information box.
void Vell_RefreshInfoBox();
