/*
 * Holds one object of each kind in function-local statics and builds it on first request. After
 * Vell_FreeCorvaneObjects a reference taken earlier is dangling, and the next request returns a
 * new object without the old values.
 */
#include "Vell_CorvaneObjects.h"

#include <memory>

namespace {

std::unique_ptr<TCorvanePropObject> &propObject()
{
    static std::unique_ptr<TCorvanePropObject> object;
    return object;
}

std::unique_ptr<TCorvaneBarosObject> &barosObject()
{
    static std::unique_ptr<TCorvaneBarosObject> object;
    return object;
}

} // namespace

TCorvanePropObject &CorvanePlus_PropObj()
{
    if (!propObject())
        propObject() = std::make_unique<TCorvanePropObject>();
    return *propObject();
}

TCorvaneBarosObject &CorvanePlus_barosObj()
{
    if (!barosObject())
        barosObject() = std::make_unique<TCorvaneBarosObject>();
    return *barosObject();
}

void Vell_CreateCorvaneObjects()
{
    // The returned references are ignored; the calls are made for the creation alone.
    CorvanePlus_PropObj();
    CorvanePlus_barosObj();
}

void Vell_FreeCorvaneObjects()
{
    propObject().reset();
    barosObject().reset();
}
