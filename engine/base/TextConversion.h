#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/CaseBlind.h"

namespace Lumo {

// The application's text is wide (std::wstring). Where a conversion meets the 16-bit
// world of files and the original platform, characters stay within 0..0xFFFF.

// Each byte becomes the character with that code (Latin-1); no locale is consulted.
std::wstring WidenString(std::string_view text);
std::wstring ToAppString(std::string_view text);
std::wstring WideToAppString(std::wstring_view text);

// Each character 0x00-0xFF becomes that byte; a text holding any other character gives
// the empty string, so callers never see a half-converted text.
std::string NarrowString(std::wstring_view text);
std::string FromAppString(std::wstring_view text);

// The application's wide text as UTF-8, for the desktop's services (window titles,
// message boxes). Surrogates and values beyond Unicode become U+FFFD.
std::string EncodeUtf8(std::wstring_view text);

// Case mapping of the 26 ASCII letters only; every other character is copied unchanged.
std::string UpperCaseCopy(std::string_view text);
std::string LowerCaseCopy(std::string_view text);
std::wstring UpperCaseCopyW(std::wstring_view text);
std::wstring LowerCaseCopyW(std::wstring_view text);

// White space is space, tab, line feed, vertical tab, form feed and carriage return,
// tested on the whole character: bytes 0x80-0xFF and characters such as U+0420 (whose
// low byte is 0x20) are never white space.
bool IsWhiteSpace(char32_t character);
std::string TrimWhitespace(std::string_view text);
std::wstring TrimWhitespaceW(std::wstring_view text);

// Index of the first occurrence of the pattern, A-Z folded to a-z on both sides; -1 when
// there is none. An empty pattern is found at 0 in a non-empty text only.
int FindSubstringNoCase(std::string_view text, std::string_view pattern);

// The ordering of the engine's case-insensitive string maps.
using Platform::LessNoCase;

// The length of the UTF-8 sequence a lead byte starts (1 to 5), or 0 for a byte that
// starts none (a continuation byte, 0xFC-0xFF).
int Utf8SequenceLength(unsigned char lead);

// Two UTF-8 decoders on purpose. The engine's data (bit buffers, XML, localised strings)
// is decoded strictly here, as the original engine did: a sequence it refuses is skipped or
// replaced by its reader, so damaged data never turns into characters the original would not
// have shown. The desktop's text (window titles, clipboard, typed characters) is decoded by
// platform/Utf8 leniently, one U+FFFD per broken sequence, since it comes from the system
// and must never be lost whole.

// Decodes one UTF-8 sequence of one to five bytes at *cursor, of which `available` may
// be read. Returns the bytes consumed and stores the character, or returns 0 (invalid
// sequence, overlong form, surrogate, U+FFFE/U+FFFF, or nothing available) leaving both
// untouched. A value above U+FFFF does not fit a 16-bit character and becomes U+FFFD.
int DecodeUtf8Char(const unsigned char** cursor, std::size_t available, char16_t* character);

// The text decoded as UTF-8 with DecodeUtf8Char's rules; each sequence it refuses, with
// the continuation bytes that belong to it, becomes one U+FFFD.
std::wstring Utf8ToWide(std::string_view text);

}  // namespace Lumo
