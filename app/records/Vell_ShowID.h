#pragma once

#include "Vell_RecordsKinds.h"

#include <Vell_FormF.h>

#include <QStringList>

class QAction;
class QPlainTextEdit;

// A list of record IDs as text, to be copied elsewhere. One window at a time.
class TShowIDF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_ShowIDs;

    explicit TShowIDF(QWidget *parent = nullptr);

    void FormClose(TOxalCloseAction &Action) override;

    QPlainTextEdit *Memo1;
    QAction *DoExitL;
};

// Shows the IDs under the caption; an open IDs window is only brought forward.
void Vell_ShowIDs(const QString &caption, const QStringList &ids);
