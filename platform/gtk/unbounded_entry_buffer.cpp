/*
 * Registers a GObject subclass of GtkEntryBuffer that keeps its text in a growing GString and
 * overrides the four virtual functions through which GTK reads and edits it. GTK counts positions
 * in characters while the string counts bytes, so each edit converts between them. Text and
 * character count must change together, before the signal that tells the entry.
 */
#include "platform/gtk/unbounded_entry_buffer.h"

namespace {

// The parent must stay the first member: GObject treats a pointer to the instance as a pointer to
// its parent type.
struct UnboundedBuffer {
    GtkEntryBuffer parent;
    GString* text;  // UTF-8
    guint length;   // in characters
};

struct UnboundedBufferClass {
    GtkEntryBufferClass parent;
};

GType UnboundedBufferType();

UnboundedBuffer* Self(GtkEntryBuffer* buffer) {
    return G_TYPE_CHECK_INSTANCE_CAST(buffer, UnboundedBufferType(), UnboundedBuffer);
}

// The pointer belongs to the buffer and may become invalid at the next edit.
const gchar* GetText(GtkEntryBuffer* buffer, gsize* bytes) {
    const UnboundedBuffer* self = Self(buffer);
    if (bytes) {
        *bytes = self->text->len;
    }
    return self->text->str;
}

guint GetLength(GtkEntryBuffer* buffer) {
    return Self(buffer)->length;
}

guint InsertText(GtkEntryBuffer* buffer, guint position, const gchar* chars, guint count) {
    UnboundedBuffer* self = Self(buffer);
    // Finds the byte offset by walking characters, so position must not exceed the length. In
    // "日本", position 1 is byte 3.
    const gsize at = static_cast<gsize>(g_utf8_offset_to_pointer(self->text->str, position) -
                                        self->text->str);
    const gssize bytes = g_utf8_offset_to_pointer(chars, count) - chars;
    g_string_insert_len(self->text, static_cast<gssize>(at), chars, bytes);
    self->length += count;
    // Sent after the update, so that a handler reading the buffer already sees the new text.
    gtk_entry_buffer_emit_inserted_text(buffer, position, chars, count);
    return count;
}

guint DeleteText(GtkEntryBuffer* buffer, guint position, guint count) {
    UnboundedBuffer* self = Self(buffer);
    // The position is limited first, so the unsigned subtraction below cannot wrap. With "日本語",
    // position 1 and count 5, count becomes 2 and bytes 3 to 8 are erased.
    position = MIN(position, self->length);
    count = MIN(count, self->length - position);
    const gchar* start = g_utf8_offset_to_pointer(self->text->str, position);
    const gchar* end = g_utf8_offset_to_pointer(start, count);
    g_string_erase(self->text, start - self->text->str, end - start);
    self->length -= count;
    gtk_entry_buffer_emit_deleted_text(buffer, position, count);
    return count;
}

void Finalize(GObject* object) {
    g_string_free(Self(GTK_ENTRY_BUFFER(object))->text, TRUE);
    // The parent class is looked up from the object's own class, which is right only as long as no
    // type derives from this one.
    G_OBJECT_CLASS(g_type_class_peek_parent(G_OBJECT_GET_CLASS(object)))->finalize(object);
}

void ClassInit(gpointer klass, gpointer) {
    G_OBJECT_CLASS(klass)->finalize = Finalize;
    auto* buffer = GTK_ENTRY_BUFFER_CLASS(klass);
    buffer->get_text = GetText;
    buffer->get_length = GetLength;
    buffer->insert_text = InsertText;
    buffer->delete_text = DeleteText;
}

void InstanceInit(GTypeInstance* instance, gpointer) {
    auto* self = reinterpret_cast<UnboundedBuffer*>(instance);
    // GObject allocates the instance without running C++ constructors, so the fields are set up
    // here; Finalize frees the string.
    self->text = g_string_new(nullptr);
    self->length = 0;
}

GType UnboundedBufferType() {
    // A type name can be registered only once per process, hence the static.
    static const GType type = g_type_register_static_simple(
        GTK_TYPE_ENTRY_BUFFER, "VelmoraUnboundedEntryBuffer", sizeof(UnboundedBufferClass),
        ClassInit, sizeof(UnboundedBuffer), InstanceInit, static_cast<GTypeFlags>(0));
    return type;
}

}  // namespace

GtkEntryBuffer* NewUnboundedEntryBuffer() {
    return GTK_ENTRY_BUFFER(g_object_new(UnboundedBufferType(), nullptr));
}
