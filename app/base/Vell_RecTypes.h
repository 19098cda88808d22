#pragma once

class QString;

// Record-type codes: the kinds of records that last-accessed lists, change
// notices, lock messages, category trees and record sets name by number.

// Sets `text` to the caption of the record type; any code without a caption
// leaves it unchanged. The user-defined category lists (1301-1399,
// 2301-2399, 10301-10399) take the field's label and the collection
// creditors' actions (2140-2147, 2150, 2160, 2170, 2174, 2901-2903) the
// creditor's name, through the product's look-up hooks; while a hook is not
// installed those codes leave the text unchanged too.
void Vell_Get_RecTypeCaption(int code, QString &text);

// The display name of a connected program's application code (exact match).
void Vell_Get_ApplCodeName(const QString &code, QString &text);
