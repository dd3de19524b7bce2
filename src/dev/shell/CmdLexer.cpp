/*
 * Turns a UTF-8 command line into words. The constructor decodes the line into code points, so
 * that positions count characters and not bytes; NextIdent then walks them through Next and
 * encodes each word back to UTF-8. The cursor, the last character read and its position are shared
 * state, so direct calls to Next or Previous shift where the next word begins.
 */
#include "dev/shell/CmdLexer.h"

#include <string>

#include "dev/shell/ShellException.h"

namespace zub::shell {
namespace {

// Malformed bytes become U+FFFD, so a stray byte never splits or joins words.
std::u32string Decode(std::string_view utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the sequence length; 0 marks a byte that cannot start one.
    int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + static_cast<size_t>(length) > utf8.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // Keeps the lead byte's payload bits. For C3 A9 the mask is 0x1F, which leaves 3, and the loop
    // makes (3 << 6) | 0x29 = U+00E9.
    char32_t cp = length == 1 ? c : c & (0xFF >> (length + 1));
    bool ok = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (next & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    // After a bad sequence only one byte is skipped, so a good character right behind it is still
    // read.
    i += ok ? static_cast<size_t>(length) : 1;
  }
  return out;
}

void Append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

CmdLexer::CmdLexer(std::string_view input) {
  _text = Decode(input);
  for (char32_t& c : _text) {
    if (c == U'\u3000') c = U' ';
  }
  buff = _text;
}

bool CmdLexer::isWhitespace(char32_t ch) {
  return ch == U'\b' || ch == U'\t' || ch == U'\n' || ch == U'\f' || ch == U'\r' || ch == U' ';
}

char32_t CmdLexer::Next() {
  if (!HasNext()) throw ShellException("EOF");
  curcharpos = static_cast<int>(buffPos);
  curchar = buff[buffPos++];
  return curchar;
}

// Steps back and returns the character now under the cursor: straight after Next, that is the same
// character again.
char32_t CmdLexer::Previous() {
  if (buffPos == 0) throw ShellException("EOF");
  --buffPos;
  curcharpos = static_cast<int>(buffPos);
  curchar = buff[buffPos];
  return curchar;
}

std::optional<std::string> CmdLexer::NextIdent() {
  std::string word;
  bool inQuote = false;
  int quoteStart = -1;
  while (true) {
    if (!HasNext()) {
      // The last character read tells the cases apart: `say "hi` fails with startPos 4, while `say
      // "` just ends.
      if (inQuote && curchar != keyDoubleQ) {
        throw ShellException("not found end quotation startPos:" + std::to_string(quoteStart));
      }
      break;
    }
    const char32_t c = Next();
    if (c == keyDoubleQ) {
      if (!inQuote) {
        inQuote = true;
        quoteStart = curcharpos;
        continue;
      }
      break;
    }
    if (isWhitespace(c)) {
      if (inQuote) {
        Append(word, c);
        continue;
      }
      // Leading whitespace is skipped; after a word has begun, whitespace ends it and is consumed.
      if (word.empty()) continue;
      break;
    }
    Append(word, c);
  }
  curident = word.empty() ? std::nullopt : std::optional<std::string>(word);
  return curident;
}

}  // namespace zub::shell
