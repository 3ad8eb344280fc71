// Bad content by class: recursion without bound, exceptions that would escape, sizes and
// numbers nobody checked, files outside the folder or that are no regular files. Each book is
// opened the way front ends open one: it must give one "hideaway: ..." line naming what is wrong,
// never a crash, a hang or a silently changed value.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <sstream>

#include "book/check_book.h"
#include "book/open_book.h"
#include "runtime/content_files.h"
#include "runtime/limits.h"
#include "support/ogg_bytes.h"
#include "support/temp_content.h"

namespace hideaway::test {
namespace {

namespace fs = std::filesystem;

// A root of one frame holding whatever the case puts in its symbol "r".
std::string rootWith(const std::string& body) {
  // The body goes in as it stands and has to be a whole JSON object, braces included. Messages
  // then name the class 'r' at path root.
  return R"({"root": "r", "symbols": {"r": )" + body + "}}";
}

// A chain of `n` classes c0 .. c(n-1), each placing the next; c0 is the root.
std::string chain(int n) {
  // chain(3) gives c0 placing c1, c1 placing c2 and an empty c2: the last class has no child, so
  // the chain ends without naming an undefined class.
  std::string s = R"({"root": "c0", "symbols": {)";
  for (int i = 0; i < n; ++i) {
    if (i) s += ",";
    s += "\"c" + std::to_string(i) + "\": {";
    if (i + 1 < n) s += R"("children": [{"name": "k", "clip": "c)" + std::to_string(i + 1) + "\"}]";
    s += "}";
  }
  return s + "}}";
}

std::string svg(const std::string& w, const std::string& h) {
  return "<svg xmlns='http://www.w3.org/2000/svg' width='" + w + "' height='" + h + "'/>";
}

struct Case {
  const char* what;
  std::function<void(const TempContent&)> make;  // writes the book
  std::vector<std::string> expect;               // pieces the one line must hold
};

std::function<void(const TempContent&)> book(std::string text) {
  // The text is copied into the function, which runs later, in runCases, when the string it was
  // made from may be gone.
  return [text](const TempContent& c) { c.write("book.json", text); };
}
// A book whose root shows the picture "p", made by `make`.
std::function<void(const TempContent&)> withPicture(std::function<void(const TempContent&)> make) {
  // book.json is written first, then make adds the picture file at pictures/p.svg.
  return [make](const TempContent& c) {
    c.write("book.json", rootWith(R"({"children": [{"picture": "p"}]})"));
    make(c);
  };
}
// A book whose root plays the sound "sounds/s.ogg", made by `make`.
std::function<void(const TempContent&)> withSound(std::function<void(const TempContent&)> make) {
  return [make](const TempContent& c) {
    c.write("book.json", rootWith(R"({"sounds": [{"file": "sounds/s.ogg"}]})"));
    make(c);
  };
}
std::function<void(const TempContent&)> withInclude(const std::string& name) {
  // The name lands in the JSON unescaped, so a backslash and an n in it reach the loader as a
  // newline.
  return book(R"({"root": "r", "include": [")" + name + R"("], "symbols": {"r": {}}})");
}

void runCases(const std::vector<Case>& cases) {
  for (const Case& k : cases) {
    TempContent c;
    k.make(c);
    std::ostringstream err;
    std::unique_ptr<Book> opened = openBookOrReport(c.dir(), err);
    std::string line = err.str();
    EXPECT_EQ(opened, nullptr) << k.what << ": opened without complaint";
    // Fatal, since an empty line would pass the next check: find gives npos, and size() - 1 wraps
    // round to the same value.
    ASSERT_EQ(line.rfind("hideaway: ", 0), 0u) << k.what << ": " << line;
    // The first newline must be the last character, which demands both that there is one and that
    // nothing follows it.
    EXPECT_EQ(line.find('\n'), line.size() - 1) << k.what << ": one line: " << line;
    // A name of 50000 characters from a book therefore has to be cut short in the message.
    EXPECT_LT(line.size(), 600u) << k.what << ": " << line;
    for (const std::string& piece : k.expect)
      EXPECT_NE(line.find(piece), std::string::npos) << k.what << ": " << line;
    // `hideaway check`, which goes on past each fault, finds this one first.
    std::vector<ContentProblem> problems = checkBook(c.dir());
    ASSERT_FALSE(problems.empty()) << k.what;
    // The two must match byte for byte, so the check has to meet its first fault where a normal
    // load does, and oneLine has to escape as openBookOrReport does.
    EXPECT_EQ("hideaway: " + oneLine(problems.front().message) + "\n", line) << k.what;
  }
}

TEST(ContentFaults, RecursionWithoutBoundIsRefusedNamingTheClasses) {
  // The brackets balance, so the depth is what is wrong, not the syntax. A parser that calls
  // itself once a level could run out of stack here.
  std::string deepJson = std::string(1'000'000, '[') + std::string(1'000'000, ']');
  // The chain of 30000 shows that great depth is survived, and the one of kMaxClipDepth + 1 shows
  // where the limit lies. The expected texts spell out 64, so they have to agree with the
  // constant.
  runCases({
      {"a class placing itself", book(rootWith(R"({"children": [{"clip": "r"}]})")),
       {"content/book.json", "'r'", "contains itself", "r -> r"}},
      {"a cycle a -> b -> a",
       book(R"({"root": "r", "symbols": {"r": {"children": [{"clip": "a"}]},
               "a": {"children": [{"clip": "b"}]}, "b": {"children": [{"clip": "a"}]}}})"),
       {"contains itself", "a -> b -> a"}},
      {"30000 nested classes", book(chain(30000)), {"nested more than 64 deep"}},
      {"one class past the nesting limit", book(chain(limits::kMaxClipDepth + 1)),
       {"'c0'", "nested more than 64 deep"}},
      {"10^6 nested lists in a symbol", book(rootWith(R"({"x": )" + deepJson + "}")),
       {"content/book.json", "nested more than 64 deep"}},
      {"a tree that fans out to 10^9 clips",
       [](const TempContent& c) {
         // Four classes, each placing the next a thousand times: a few kB of JSON.
         std::string s = R"({"root": "f0", "symbols": {)";
         // f0, f1 and f2 place the next class a thousand times each and f3 is empty, so the tree
         // has 1 + 1000 + 1000000 + 1000000000 clips. It is only four deep and has no cycle, so
         // neither of those checks would stop it: the clips have to be counted, and the count
         // given up early.
         for (int i = 0; i < 4; ++i) {
           std::string kids;
           for (int k = 0; k < 1000 && i < 3; ++k)
             kids += std::string(k ? "," : "") + R"({"clip": "f)" + std::to_string(i + 1) + "\"}";
           s += std::string(i ? "," : "") + R"("f)" + std::to_string(i) + R"(": {"children": [)" +
                kids + "]}";
         }
         c.write("book.json", s + "}}");
       },
       {"'f0'", "more than 100000 clips"}},
      {"an include chain past the limit",
       [](const TempContent& c) {
         // f0 to f39 each include the next, and f40.json is not written: the depth has to be
         // refused before the chain reaches the missing file, or the message would be about that.
         c.write("book.json", R"({"root": "r", "include": ["f0.json"], "symbols": {"r": {}}})");
         for (int i = 0; i < 40; ++i)
           c.write("f" + std::to_string(i) + ".json",
                   R"({"include": ["f)" + std::to_string(i + 1) + R"(.json"]})");
       },
       {"includes nested more than"}},
  });
  // The deepest nesting allowed still loads.
  TempContent c;
  // Together with the case one past the limit, this pins it exactly: kMaxClipDepth classes load,
  // one more doesn't.
  c.write("book.json", chain(limits::kMaxClipDepth));
  std::ostringstream err;
  EXPECT_NE(openBookOrReport(c.dir(), err), nullptr) << err.str();
}

TEST(ContentFaults, WhatWouldThrowIsOneContentError) {
  // Past the 255 bytes that common file systems allow for one name, so asking the system about it
  // fails with an error other than "not found".
  std::string longName(300, 'n');
  // #-12345 is as long as a good #rrggbb colour, and number parsers such as strtol accept a sign,
  // so neither the length nor a successful parse shows that it is wrong. For the picture name of
  // 50000 characters the message carries its start and its length in bytes, which keeps it within
  // the size runCases allows.
  runCases({
      {"a colour that is no hex", book(rootWith(R"({"children": [{"box": [1, 1], "colour": "#zzzzzz"}]})")),
       {"'r'", "\"colour\"", "#zzzzzz"}},
      {"a colour with a sign", book(rootWith(R"({"children": [{"box": [1, 1], "colour": "#-12345"}]})")),
       {"\"colour\""}},
      {"a text colour that is a number",
       book(rootWith(R"({"children": [{"text": {"words": "a", "litColour": 5}}]})")),
       {"\"litColour\""}},
      {"include \".\"", withInclude("."), {"include '.'", "not a regular file"}},
      {"include \"\"", withInclude(""), {"include ''", "names no file"}},
      {"include of a folder", withInclude("pictures"), {"content/pictures", "not a regular file"}},
      {"include name past 255 bytes", withInclude(longName + ".json"), {"longer than 255 bytes"}},
      {"sound name past 255 bytes",
       book(rootWith(R"({"sounds": [{"file": "sounds/)" + longName + R"(.ogg"}]})")),
       {"'r'", "sound", "longer than 255 bytes"}},
      {"an include that is a symlink loop",
       [](const TempContent& c) {
         c.write("book.json", R"({"root": "r", "include": ["loop.json"], "symbols": {"r": {}}})");
         // The link points at its own name, so resolving it goes round until the system gives up
         // with an error.
         fs::create_symlink("loop.json", c.dir() / "loop.json");
       },
       {"include 'loop.json'", "cannot be resolved"}},
      {"a picture name of 50000 characters",
       book(rootWith(R"({"children": [{"picture": ")" + std::string(50000, 'a') + R"("}]})")),
       {"'r'", "picture 'aaaa", "(50000 bytes)"}},
      {"a key that is no object", book(rootWith(R"({"children": [{"box": [1, 1], "keys": [3]}]})")),
       {"each key must be an object"}},
      {"labels that are a list", book(rootWith(R"({"labels": [1]})")), {"\"labels\""}},
  });
}

TEST(ContentFaults, SizesFromOutsideAreBounded) {
  // 46341 is the smallest side whose square, 2147488281, is past the largest signed 32-bit
  // integer, 2147483647, so an area computed in 32 bits would overflow. 10 x 100000 is only a
  // million pixels, so there the long side must be caught; 5000 x 5000 is 25 million pixels with
  // no extreme side. A skew nearing 90 degrees has a tangent that grows without bound.
  runCases({
      {"an SVG of 100000 x 100000",
       withPicture([](const TempContent& c) { c.write("pictures/p.svg", svg("100000", "100000")); }),
       {"'r'", "content/pictures/p.svg", "100000 x 100000", "larger than"}},
      {"an SVG of 46341 x 46341",
       withPicture([](const TempContent& c) { c.write("pictures/p.svg", svg("46341", "46341")); }),
       {"46341 x 46341"}},
      {"an SVG of 10 x 100000",
       withPicture([](const TempContent& c) { c.write("pictures/p.svg", svg("10", "100000")); }),
       {"10 x 100000"}},
      {"an SVG of 5000 x 5000 (too many pixels)",
       withPicture([](const TempContent& c) { c.write("pictures/p.svg", svg("5000", "5000")); }),
       {"5000 x 5000"}},
      {"an SVG file past its byte limit",
       withPicture([](const TempContent& c) {
         // A small picture followed by spaces, which XML allows after the root element, so only
         // the byte count is wrong. The padding alone equals the limit, and the element in front
         // takes it over.
         c.write("pictures/p.svg", svg("10", "10") + std::string(limits::kMaxPictureBytes, ' '));
       }),
       {"content/pictures/p.svg", "bytes"}},
      {"a stage of height 1", book(R"({"stage": {"height": 1}, "root": "r", "symbols": {"r": {}}})"),
       {"content/book.json", "stage", "\"height\"", "not 1"}},
      {"a stage of width 0", book(R"({"stage": {"width": 0}, "root": "r", "symbols": {"r": {}}})"),
       {"\"width\"", "not 0"}},
      {"a stage of width 10^9", book(R"({"stage": {"width": 1e9}, "root": "r", "symbols": {"r": {}}})"),
       {"\"width\""}},
      {"a text size of 1e9",
       book(rootWith(R"({"children": [{"text": {"words": "big", "size": 1e9}}]})")),
       {"'r'", "text", "\"size\"", "1000000000"}},
      {"a text width of 0", book(rootWith(R"({"children": [{"text": {"width": 0}}]})")),
       {"\"width\""}},
      {"a position of 1e300", book(rootWith(R"({"children": [{"box": [1, 1], "x": 1e300}]})")),
       {"\"x\""}},
      {"a scale of 1e10 in a key",
       book(R"({"root": "r", "symbols": {"r": {"frames": 3, "children": [{"box": [1, 1],
               "keys": [{"frame": 2, "scale": 1e10}]}]}}})"),
       {"key", "\"scale\""}},
      {"a box of 1e20", book(rootWith(R"({"children": [{"box": [1e20, 1]}]})")), {"\"box\""}},
      {"a skew of 90 degrees", book(rootWith(R"({"children": [{"box": [1, 1], "skewX": 90}]})")),
       {"\"skewX\""}},
      {"an alpha of 2", book(rootWith(R"({"children": [{"box": [1, 1], "alpha": 2}]})")),
       {"\"alpha\""}},
  });
}

// What loaded once and then crashed, hung or swamped the renderer: refused at load, in one
// line naming the picture's file and the element.
TEST(ContentFaults, PicturesThatWouldNotDrawInBoundedTimeAreRefusedAtLoad) {
  // The outer picture has an ordinary size, 600 x 300, so what gets refused is the element inside
  // it.
  auto picture = [](const std::string& body) {
    return withPicture([body](const TempContent& c) {
      c.write("pictures/p.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='600' height='300'>" + body + "</svg>");
    });
  };
  std::string stops;
  for (int i = 0; i < 100000; ++i) stops += "<stop offset='0.5'/>";
  std::string fan = "<defs><g id='u0'><rect width='1' height='1'/></g>";
  // u1 to u7 each use the group before ten times, so u7 draws ten million rects from under two kB
  // of text. Counting one for every g, use and rect drawn, u0 comes to 2, then 31, 321, 3221 and,
  // for u4, 32221: the first past 20000, which fits the group the expected message names.
  for (int i = 1; i < 8; ++i) {
    fan += "<g id='u" + std::to_string(i) + "'>";
    for (int k = 0; k < 10; ++k) fan += "<use href='#u" + std::to_string(i - 1) + "'/>";
    fan += "</g>";
  }
  fan += "</defs><use href='#u7'/>";
  // A PNG's head declaring 30000 x 30000, base64.
  const std::string png30000 = "iVBORw0KGgoAAAANSUhEUgAAdTAAAHUwCAYAAAA=";
  // The PNG has a head and no pixels, so its size has to be taken from the head, without decoding.
  // The byte 0xff occurs nowhere in valid UTF-8.
  runCases({
      {"a font of 10^9", picture("<text font-size='1e9'>a</text>"),
       {"'r'", "content/pictures/p.svg", "<text>", "font-size"}},
      {"turbulence of 10^6 octaves",
       picture("<filter id='f'><feTurbulence numOctaves='1000000'/></filter>"
               "<rect width='566' height='292' filter='url(#f)'/>"),
       {"content/pictures/p.svg", "<feTurbulence>", "numOctaves"}},
      {"an embedded PNG declaring 30000 x 30000",
       picture("<image width='50' height='50' href='data:image/png;base64," + png30000 + "'/>"),
       {"content/pictures/p.svg", "<image>", "30000 x 30000"}},
      {"100000 gradient stops", picture("<linearGradient id='g'>" + stops + "</linearGradient>"),
       {"content/pictures/p.svg", "more than 20000 elements"}},
      {"a use fan-out", picture(fan), {"content/pictures/p.svg", "<g id=\"u4\">", "more than 20000"}},
      {"an invalid UTF-8 byte", picture("<text>a\xff</text>"),
       {"content/pictures/p.svg", "line 1", "not UTF-8"}},
  });
}

// Whatever content holds, the message is one line: names and a library's words are escaped.
TEST(ContentFaults, MessagesAreOneLineAndNameTheFile) {
  // Two levels of escaping meet here. In a raw string \n stays a backslash and an n, which JSON
  // turns into a newline; the message has to print it as a backslash and an n again. In the last
  // case the C++ string holds real newlines, one of them inside an unfinished JSON string.
  runCases({
      {"an include path holding a newline", withInclude("a\\nerror: forged.json"),
       {"include 'a\\nerror: forged.json'", "is missing"}},
      {"a sound path holding a newline",
       book(rootWith(R"({"sounds": [{"file": "sounds/s\nerror: x.ogg"}]})")), {"s\\nerror: x.ogg"}},
      {"a class name holding a carriage return and a bell",
       book(R"({"root": "r\r\u0007", "symbols": {"r": {}}})"), {"'r\\r\\x07'"}},
      {"a number JSON cannot hold in an included file",
       [](const TempContent& c) {
         c.write("book.json", R"({"root": "r", "include": ["navigation.json"], "symbols": {"r": {}}})");
         // 1e309 is past the largest double, about 1.8e308. Its syntax is fine, so the parser
         // reports a range error and not a syntax error, and that too has to become one line
         // naming the included file.
         c.write("navigation.json", R"({"symbols": {"n": {"x": 1e309}}})");
       },
       {"content/navigation.json", "\"x\"", "number overflow"}},
      {"malformed JSON whose last token holds a newline",
       book("{\"root\": \"r\",\n\"symbols\": {\"r\": {}}, \"s\": \"a\nb"),
       {"content/book.json", "malformed JSON"}},
  });
}

// An author's typo does not pass silently: an unknown key is a warning naming the file, the
// symbol and the key, and an error in strict mode; instance names keep to one rule.
TEST(ContentFaults, UnknownKeysAreSaidAndInstanceNamesKeepToOneRule) {
  const std::string typo = rootWith(R"({"children": [{"name": "kid", "box": [1, 1], "zz_x": 4}]})");
  const char* was = std::getenv("HIDEAWAY_STRICT_CONTENT");
  // Copied before the environment changes, since getenv's pointer may no longer be valid after
  // setenv or unsetenv. Afterwards was is only tested for null.
  const std::string before = was ? was : "";
  ::unsetenv("HIDEAWAY_STRICT_CONTENT");
  {
    TempContent c;
    c.write("book.json", typo);
    std::ostringstream err;
    EXPECT_NE(openBookOrReport(c.dir(), err), nullptr) << err.str();
    EXPECT_EQ(err.str(),
              "hideaway: warning: content/book.json: symbol 'r' at root: child 'kid': unknown key "
              "\"zz_x\"\n");
  }
  ::setenv("HIDEAWAY_STRICT_CONTENT", "1", 1);
  // runCases demands a refused load, which for the unknown keys holds only in strict mode. Several
  // are near misses: frame for frames, X for x, fsp for fps. In an instance name a dot would be
  // confused with the one between the steps of a path such as root.panel. The NUL case shows that
  // the name isn't cut off at the zero byte but printed as \x00.
  runCases({
      {"a child's unknown key", book(typo), {"content/book.json", "'r'", "child 'kid'", "\"zz_x\""}},
      {"a symbol's unknown key", book(rootWith(R"({"frame": 3})")), {"'r'", "unknown key \"frame\""}},
      {"a key's unknown key",
       book(R"({"root": "r", "symbols": {"r": {"frames": 3, "children": [{"box": [1, 1],
               "keys": [{"frame": 2, "X": 1}]}]}}})"),
       {"key", "\"X\""}},
      {"a text's unknown key", book(rootWith(R"({"children": [{"text": {"word": "a"}}]})")),
       {"text", "\"word\""}},
      {"a sound's unknown key", book(rootWith(R"({"sounds": [{"file": "s.ogg", "looping": true}]})")),
       {"sound 's.ogg'", "\"looping\""}},
      {"the stage's unknown key", book(R"({"stage": {"fsp": 24}, "root": "r", "symbols": {"r": {}}})"),
       {"stage", "\"fsp\""}},
      {"an included file's unknown key",
       [](const TempContent& c) {
         c.write("book.json", R"({"root": "r", "include": ["a.json"], "symbols": {"r": {}}})");
         c.write("a.json", R"({"symbol": {}})");
       },
       {"content/a.json", "\"symbol\""}},
      {"an instance name holding NUL", book(rootWith(R"({"children": [{"name": "\u0000", "box": [1, 1]}]})")),
       {"'r'", "\\x00", "letters, digits and '_'"}},
      {"an instance name that is an address",
       book(rootWith(R"({"children": [{"name": "http://x", "box": [1, 1]}]})")), {"\"http://x\""}},
      {"an instance name with a dot", book(rootWith(R"({"children": [{"name": "a.b", "box": [1, 1]}]})")),
       {"\"a.b\""}},
      {"an instance name starting with a digit",
       book(rootWith(R"({"children": [{"name": "1a", "box": [1, 1]}]})")), {"\"1a\""}},
  });
  // A failed ASSERT in runCases returns from runCases only, so this still runs and later tests
  // find the setting as it was.
  if (was) ::setenv("HIDEAWAY_STRICT_CONTENT", before.c_str(), 1);
  else ::unsetenv("HIDEAWAY_STRICT_CONTENT");
}

// The length a stream claims is a hint; the sound is as long as what it decodes to.
TEST(ContentFaults, AnOggClaimingTwoToTheSixtySecondSamplesLoadsAsLongAsItIs) {
  TempContent c;
  // The function that withSound returns is called at once on c. The stream is the content's own
  // door.ogg, claiming 2^62 samples, far more than could be allocated.
  withSound([](const TempContent& t) { t.write("sounds/s.ogg", oggClaiming(contentBytes("sounds/door.ogg"), 1ULL << 62)); })(c);
  std::ostringstream err;
  std::unique_ptr<Book> damaged = openBookOrReport(c.dir(), err);
  ASSERT_NE(damaged, nullptr) << err.str();
  TempContent plain;
  withSound([](const TempContent& t) { t.write("sounds/s.ogg", contentBytes("sounds/door.ogg")); })(plain);
  std::unique_ptr<Book> real = openBookOrReport(plain.dir(), err);
  ASSERT_NE(real, nullptr) << err.str();
  const SoundData& a = damaged->sounds.at("content/sounds/s.ogg")->data();
  const SoundData& b = real->sounds.at("content/sounds/s.ogg")->data();
  // Without this, two sounds that both decoded to nothing would pass the comparison.
  EXPECT_GT(b.frames, 0);
  // Only the trim of the last packet, which the claimed length sets, may differ.
  EXPECT_LE(std::abs(a.frames - b.frames), 4096) << a.frames << " vs " << b.frames;
  // One sample per channel for each frame: the buffer fits the decoded length. The cast comes
  // first so that the product is worked out in size_t.
  EXPECT_EQ(a.samples.size(), std::size_t(a.frames) * a.channels);
}

TEST(ContentFaults, NumbersAreWholeAndInRangeOrNamed) {
  // The value is pasted as JSON text, so true, 1.5 and 1e10 reach the loader with their own JSON
  // types.
  auto frames = [](const std::string& v) {
    return book(R"({"root": "r", "symbols": {"r": {"frames": )" + v + "}}}");
  };
  auto span = [](const std::string& v) {
    return book(rootWith(R"({"children": [{"box": [1, 1], "span": )" + v + "}]}"));
  };
  // 4294967297 is 2^32 + 1 and 4294967320 is 2^32 + 24: cut to 32 bits they would become 1 and 24,
  // good values that hide the fault. A conversion to int would likewise turn 1.5 and true into 1.
  // At 24 fps, 48000 divides into 2000 a frame, while 7 leaves a remainder. No sound file is
  // written for the loop case, so the key's type has to be reported ahead of the missing file.
  runCases({
      {"frames 4294967297", frames("4294967297"), {"'r'", "\"frames\"", "4294967297"}},
      {"frames 1.5", frames("1.5"), {"\"frames\"", "1.5"}},
      {"frames true", frames("true"), {"\"frames\"", "true"}},
      {"frames 1e10", frames("1e10"), {"\"frames\""}},
      {"frames -1", frames("-1"), {"\"frames\""}},
      {"fps 1.5", book(R"({"stage": {"fps": 1.5}, "root": "r", "symbols": {"r": {}}})"),
       {"\"fps\""}},
      {"fps 1e10", book(R"({"stage": {"fps": 1e10}, "root": "r", "symbols": {"r": {}}})"),
       {"\"fps\""}},
      {"fps 4294967320", book(R"({"stage": {"fps": 4294967320}, "root": "r", "symbols": {"r": {}}})"),
       {"\"fps\""}},
      {"fps that does not divide 48000",
       book(R"({"stage": {"fps": 7}, "root": "r", "symbols": {"r": {}}})"), {"must divide 48000"}},
      {"span 1e10", span("1e10"), {"\"span\""}},
      {"span [1, 1.5]", span("[1, 1.5]"), {"\"span\""}},
      {"span true", span("true"), {"\"span\""}},
      {"span [1, 4294967297]", span("[1, 4294967297]"), {"\"span\""}},
      {"label frame 1.5", book(rootWith(R"({"labels": {"in": 1.5}})")), {"labels.in", "1.5"}},
      {"label frame 4294967297", book(rootWith(R"({"labels": {"in": 4294967297}})")),
       {"labels.in"}},
      {"keyframe 4294967297",
       book(R"({"root": "r", "symbols": {"r": {"frames": 3, "children": [{"box": [1, 1],
               "keys": [{"frame": 4294967297, "x": 1}]}]}}})"),
       {"key", "\"frame\""}},
      {"keyframe 2.5",
       book(R"({"root": "r", "symbols": {"r": {"frames": 3, "children": [{"box": [1, 1],
               "keys": [{"frame": 2.5, "x": 1}]}]}}})"),
       {"\"frame\"", "2.5"}},
      {"text lit 1.5", book(rootWith(R"({"children": [{"text": {"lit": 1.5}}]})")), {"\"lit\""}},
      {"button 1", book(rootWith(R"({"button": 1})")), {"\"button\""}},
      {"loop \"yes\"",
       book(rootWith(R"({"sounds": [{"file": "sounds/s.ogg", "loop": "yes"}]})")), {"\"loop\""}},
  });
}

TEST(ContentFaults, PicturesAndSoundsAreRegularFilesInsideTheFolder) {
  // Opening a FIFO for reading normally waits until something opens it for writing, and nothing
  // here does, so the loader has to look at the file's type before such an open or the test hangs.
  // The ASSERT leaves only this lambda.
  auto fifo = [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0) << p; };
  runCases({
      {"a picture linking out of content/",
       withPicture([](const TempContent& c) {
         // The name pictures/p.svg lies inside the folder and only the link's target doesn't, so
         // the path has to be resolved before it is judged.
         fs::create_symlink("/etc/hostname", c.dir() / "pictures/p.svg");
       }),
       {"'r'", "picture 'p'", "leaves content/"}},
      {"a picture linking to /dev/zero",
       withPicture([](const TempContent& c) {
         // /dev/zero can be read without end, so a loader that read the whole file first and
         // checked later wouldn't come back.
         fs::create_symlink("/dev/zero", c.dir() / "pictures/p.svg");
       }),
       {"picture 'p'", "leaves content/"}},
      {"a picture that is a FIFO",
       withPicture([&](const TempContent& c) { fifo(c.dir() / "pictures/p.svg"); }),
       {"picture 'p'", "content/pictures/p.svg", "not a regular file"}},
      {"a picture that is a folder",
       withPicture([](const TempContent& c) { fs::create_directory(c.dir() / "pictures/p.svg"); }),
       {"not a regular file"}},
      {"a sound that is a FIFO",
       withSound([&](const TempContent& c) { fifo(c.dir() / "sounds/s.ogg"); }),
       {"sound 'sounds/s.ogg'", "not a regular file"}},
      {"an include linking out of content/",
       [](const TempContent& c) {
         c.write("book.json", R"({"root": "r", "include": ["x.json"], "symbols": {"r": {}}})");
         fs::create_symlink("/etc/hostname", c.dir() / "x.json");
       },
       {"include 'x.json'", "leaves content/"}},
      {"a book.json that is a FIFO", [&](const TempContent& c) { fifo(c.dir() / "book.json"); },
       {"content/book.json", "not a regular file"}},
  });
}

}  // namespace
}  // namespace hideaway::test
