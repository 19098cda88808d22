/*
 * Registers the application's script form with the script classes and shows it as a single MDI
 * window, reusing an open one.
 */
#include "Vell_ApplScriptFormF.h"

#include <Oxal_WindLib.h>

TApplScriptFormF::TApplScriptFormF(QWidget *parent) : TVellBaseScriptFormF(parent) {}

void TApplScriptFormF::Declare_ProductClasses()
{
    TVellBaseScriptFormF::Declare_ProductClasses();
    Declare_Classes({{&staticMetaObject, "TApplScriptFormF", "TVellBaseScriptFormF"}});
}

void Vell_ShowApplScript(int attribute)
{
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(TApplScriptFormF::WindowKind, 0, open))
        return;
    auto *form = TOxalFormF::CreateMDI<TApplScriptFormF>(TApplScriptFormF::WindowKind, 0, true, false);
    if (!form)
        return;
    // Init_Form follows the attribute, so it can already read it; a failed initialisation leaves
    // the form unshown.
    form->Perm_Attr = quint8(attribute);
    if (form->Init_Form())
        form->show();
}
