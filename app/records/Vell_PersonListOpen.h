#pragma once

#include <Oxal_FormF.h>
#include <Oxal_WindLib.h>

#include <QVariant>

// Opens a person list of a kind and key or brings the open one forward, then
// shows the set; `make` builds a new window when none is open.
template <typename List, typename Make>
void Vell_OpenPersonList(int windowKind, const QVariant &key, int setID, Make make)
{
    TOxalFormF *open = nullptr;
    List *list = nullptr;
    if (ShowOpenWindow(windowKind, key, open)) {
        list = qobject_cast<List *>(open);
        if (!list)
            return;
        list->JustCreated = false;
    } else {
        list = make();
        if (!list)
            return;
        list->JustCreated = true;
        list->Init_Form();
        list->show();
    }
    list->ShowSet(setID);
}

template <typename List>
void Vell_OpenPersonList(int windowKind, const QVariant &key, int setID)
{
    Vell_OpenPersonList<List>(windowKind, key, setID,
                              [&] { return TOxalFormF::CreateMDI<List>(windowKind, key, false, false); });
}
