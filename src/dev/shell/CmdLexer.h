#pragma once
// Splits a command line into words: runs of characters between whitespace, where a pair of
// double quotes keeps whitespace inside one word. Escapes are not processed.
//
// The rules, which typed lines and scripts rely on:
//  - whitespace is U+0008, U+0009, U+000A, U+000C, U+000D and U+0020 (not U+000B); an
//    ideographic space U+3000 is read as U+0020;
//  - a quote may open inside a word (a b " c space d " gives the word `abc d`), and the
//    character after a closing quote starts a new word;
//  - an empty pair of quotes ends the words (NextIdent gives none);
//  - a quote still open at the end of the line is an error, unless it is the line's last
//    character.
// Positions count characters (code points), from 0.

#include <optional>
#include <string>
#include <string_view>

namespace zub::shell {

class CmdLexer {
 public:
  static constexpr char32_t keyDoubleQ = U'"';
  static constexpr char32_t keyEsc = U'\\';
  static constexpr bool processKeyEsc = false;

  explicit CmdLexer(std::string_view input);

  // The next word, or none at the end. Throws ShellException "not found end quotation
  // startPos:<index of the opening quote>" for an unterminated quote.
  std::optional<std::string> NextIdent();
  bool HasNext() const { return buffPos < buff.size(); }
  // Throws ShellException "EOF" at the end of the line.
  char32_t Next();
  char32_t Previous();
  static bool isWhitespace(char32_t ch);

  const std::u32string& text() const { return _text; }
  int position() const { return static_cast<int>(buffPos); }
  int currentCharPosition() const { return curcharpos; }
  const std::optional<std::string>& currentIdent() const { return curident; }

 private:
  std::u32string _text;
  std::u32string buff;
  size_t buffPos = 0;
  char32_t curchar = 0;
  int curcharpos = -1;
  std::optional<std::string> curident;
};

}  // namespace zub::shell
