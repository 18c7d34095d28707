// Owners for what GIO hands out: a reference to a GObject, an error.
#pragma once

#include <memory>

#include <gio/gio.h>

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using GObjectOwner = std::unique_ptr<T, GObjectUnref>;

struct GErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
using GErrorOwner = std::unique_ptr<GError, GErrorFree>;

struct GVariantUnref {
    void operator()(GVariant* variant) const { g_variant_unref(variant); }
};
using GVariantOwner = std::unique_ptr<GVariant, GVariantUnref>;
