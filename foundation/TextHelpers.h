// Small text helpers shared across the program: upper- and lower-casing,
// comparison without regard to case, the IBAN check digits (ISO 13616,
// remainder modulo 97 after ISO 7064) for the payment dialog, the natural
// order of names with numbers in them for the image list, and the
// composition of a letter plus combining accent for text boxes.
// All of them take any text (empty, any length, any characters) and never
// fail; none depends on the process locale. Texts are handled one code unit
// at a time.
#pragma once

#include <wx/string.h>

#include <cstdint>

// Each character upper-cased by Unicode's simple case mapping, the same in
// every locale ("ä" gives "Ä"; "ß" stays, having no single upper-case form).
wxString ToUpper(const wxString& text);
// Each character lower-cased by the same mapping ("Ä" gives "ä"). Font face
// names are compared in this form.
wxString ToLower(const wxString& text);

// Keeps only the ASCII digits and letters, in their order.
wxString KeepAlphanumeric(const wxString& text);

// The IBAN value of a character as decimal text: "0".."9" for digits, "10".."35"
// for A..Z and a..z; the empty text for anything else.
wxString IbanCharDigits(wxUniChar c);

// The remainder of the decimal number written in `digits` divided by 97, for
// texts of any length. Characters other than 0..9 are passed over.
uint32_t Mod97(const wxString& digits);

// True when the text, reduced by KeepAlphanumeric (so blanks, dashes and
// letter case do not matter), has correct IBAN check digits. Country code and
// length are not examined. Fewer than 4 characters give false.
bool IsValidIBAN(const wxString& text);

// The text reduced by KeepAlphanumeric, with the third and fourth characters
// replaced by freshly computed check digits (two digits, "02".."98").
// Fewer than 4 characters give the empty text.
wxString MakeIBAN(const wxString& text);

// Natural order for names: digit runs compare by value ("file2" before
// "file10"), punctuation and blanks are passed over ("a-b" equals "a+b"),
// capitals sort before small letters, and where nothing else decides the
// shorter text comes first. Negative, 0 or positive, like strcmp. Digit runs
// of more than nine digits wrap around (the order only serves sorting).
int32_t CompareNatural(const wxString& a, const wxString& b);

// Replaces each Latin base letter followed by a combining grave, acute,
// circumflex, tilde, diaeresis, ring above or cedilla by its precomposed
// letter, where that letter lies in U+00C0..U+00FF ("e" U+0301 gives "é";
// "Y" U+0308 stays, its composition lying beyond that range).
wxString ComposeDiacritics(const wxString& text);

// Equal ignoring letter case, with a case mapping that does not depend on
// the process locale ("Ä" equals "ä" in the C locale too). Not for file
// paths: they are case-sensitive here.
bool StringsEqual(const wxString& a, const wxString& b);
