#pragma once

#include <Tavrion_WindowDriver.h>
#include <Vell_LoginF.h>

#include <QtTest>

// The next login dialog is answered with this name and password, as a user
// types them and clicks OK.
inline void Shell_AnswerLoginWith(const QString &name, const QString &password)
{
    TTestWindowDriver::answer<TVellLoginF>(TVellLoginF::WindowKind, [name, password](TVellLoginF *dialog) {
        dialog->NameEd->setText(name);
        dialog->PasswEd->setText(password);
        QTest::mouseClick(dialog->OkB, Qt::LeftButton);
        return false;
    });
}
