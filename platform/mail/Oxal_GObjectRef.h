#pragma once

#include <glib-object.h>

#include <memory>

// Owns one reference to a GObject (GMime's objects are GObjects) and drops
// it when it goes, so that an early return leaks nothing.
struct TOxalGObjectUnref
{
    void operator()(gpointer object) const
    {
        if (object)
            g_object_unref(object);
    }
};

template <typename T>
using TOxalGObjectRef = std::unique_ptr<T, TOxalGObjectUnref>;
