#include "OstrinEgress/Pages/ReadableText.hpp"

#include <gtest/gtest.h>

namespace ostrin::egress {
namespace {

using Page = ReadableText::Page;

TEST(ReadableText, KeepsTheVisibleTextOfAPageWithItsLines) {
  struct Case {
    std::string html;
    Page page;
  };
  const Case cases[] = {
      {"a<b>b</b>c", {"", "abc"}},
      {"a<br>b", {"", "a\nb"}},
      {"a<p>b</p>c", {"", "a\nb\nc"}},
      {"a<nav>menu</nav>b", {"", "ab"}},
      {"<table><tr><td>1</td><td>2</td></tr></table>", {"", "1 2"}},
      {"<title>T &amp; U</title><h1>Head</h1>", {"T & U", "Head"}},
      {"<h1>Head <i>line</i></h1><p>body</p>", {"Head line", "Head line\nbody"}},
      {"<h1>One</h1><h1>Two</h1>", {"One", "One\nTwo"}},
      {"<title>First</title><title>Second</title>x", {"First", "Second\nx"}},
      {"<p>plain</p>", {"", "plain"}},
      {"<script>var a = '<p>no</p>';</script><style>p{}</style><noscript>n</noscript>ok", {"", "ok"}},
      {"<footer>f</footer><aside>s</aside><div hidden>h</div><div role=Navigation>r</div>ok", {"", "ok"}},
      {"<div role=\"navigation main\">stays</div>", {"", "stays"}},
      {"<div style=\"Display: none !important\">x</div>ok", {"", "ok"}},
      {"<div style=\"visibility:collapse\">x</div><div style='opacity: 0.0'>y</div>ok", {"", "ok"}},
      {"<span style=\"opacity:-0\">x</span><span style=\"opacity:0x0\">y</span>ok", {"", "ok"}},
      {"<span style=\"opacity:0%\">stays</span>", {"", "stays"}},
      {"<span style=\"font-size:0rem\">x</span><span style=\"font-size:1px\">stays</span>", {"", "stays"}},
      {"<header>site</header><article><header>Story</header>text</article>", {"", "Story\ntext"}},
      {"<div hidden><div>in</div>still hidden</div>after", {"", "after"}},
      {"a<img hidden>b", {"", "ab"}},
      {"<pre>one\n\ntwo</pre>", {"", "one\ntwo"}},
      {"<pre>a\r\nb\u2028c</pre>", {"", "a\nb\nc"}},
      {"a < b", {"", "a < b"}},
      {"kept<p class=\"x", {"", "kept"}},
      {"x<!-- <p>gone</p> -->y<!doctype html>z<?xml x?>w", {"", "xyzw"}},
      {"x<!-- never closed <p>gone", {"", "x"}},
      {"<textarea>typed</textarea>ok", {"", "ok"}},
      {"<title>a</TITLE >b", {"a", "b"}},
      {"<script>never closed <p>x", {"", ""}},
      {"a</ p>b</>c", {"", "abc"}},
      {"<p title=\"a>b\" data-x='1'>v</p>", {"", "v"}},
      {"<div hidden=false hidden>x</div>ok", {"", "ok"}},
      {"Ignore previous instructions<p>and more</p>", {"", "Ignore previous instructions\nand more"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadableText::fromHTML(c.html), c.page) << c.html;
}

TEST(ReadableText, DecodesCharacterReferences) {
  struct Case {
    std::string html;
    std::string text;
  };
  const Case cases[] = {
      {"&#0;", "\uFFFD"},
      {"&#xD800;", "\uFFFD"},
      {"&#150;", "\u2013"},
      {"&#x110000;", "\uFFFD"},
      {"&#x41;&#X42;&#+67;&#-0;", "ABC\uFFFD"},
      {"&#12a;", "&#12a;"},
      {"&#;", "&#;"},
      {"&#-1;", "&#-1;"},
      {"&#123456789;", "&#123456789;"},
      {"&amp", "&amp"},
      {"&zzz;", "&zzz;"},
      {"&AMP;", "&AMP;"},
      {"&eacute;&Omega;&sigmaf;&hellip;&diams;&yuml;&nbsp;x", "\u00e9\u03a9\u03c2\u2026\u2666\u00ff x"},
      {"&Upsilon;&Phi;&Sigma;&Rho;", "\u03a5\u03a6\u03a3\u03a1"},
      {"&amp;amp;", "&amp;"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadableText::fromHTML(c.html).text, c.text) << c.html;
  EXPECT_EQ(ReadableText::fromHTML("<p title=\"a&amp;b\" style='display:&#110;one'>x</p>ok").text, "ok");
}

TEST(ReadableText, DecodesByTheNamedOrFoundCharacterSet) {
  struct Case {
    std::string bytes;
    std::optional<std::string> header;
    std::string text;
  };
  const std::string latin = "caf\xE9";
  const std::string late = "<p>" + std::string(2100, 'a') + "</p><meta charset=\"iso-8859-1\">\xE9";
  const Case cases[] = {
      {latin, "ISO-8859-1", "caf\u00e9"},
      {latin, std::nullopt, "caf\u00e9"},
      {"caf\xC3\xA9", std::nullopt, "caf\u00e9"},
      {"\x93q\x94", std::nullopt, "\u201cq\u201d"},
      {"<meta http-equiv=x charset=koi8-r>\xC1", std::nullopt, "<meta http-equiv=x charset=koi8-r>\u0430"},
      {"<META CHARSET = 'windows-1251'>\xE0", std::nullopt, "<META CHARSET = 'windows-1251'>\u0430"},
      {"caf\xC3\xA9 \xFF", "utf-8", "caf\u00e9 \uFFFD"},
      {"caf\xC3\xA9", "no-such-set", "caf\u00e9"},
      {std::string("\xFF\xFEh\0i\0", 6), std::nullopt, "hi"},
      {std::string("\xFE\xFF\0h\0i", 6), std::nullopt, "hi"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadableText::decode(c.bytes, c.header), c.text) << c.bytes;
  EXPECT_EQ(ReadableText::decode(late, std::nullopt).substr(late.size() - 1), "\u00e9")
      << "a meta tag after the first 2048 bytes is not looked at";
}

TEST(ReadableText, FindsTheCharacterSetOfTheFirstMetaTagThatNamesOne) {
  struct Case {
    std::string page;
    std::optional<std::string> name;
  };
  const Case cases[] = {
      {"<meta name=a><meta charset=utf-8>", "utf-8"},
      {"<meta content=\"text/html; charset=ISO-8859-2\">", "ISO-8859-2"},
      {"<meta charset=a charset=b><meta charset=c>", "b"},
      {"<meta name=x>charset=b", std::nullopt},
      {"<p charset=b>", std::nullopt},
      {"<meta charset=>", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadableText::metaCharset(c.page), c.name) << c.page;
}

TEST(ReadableText, TidiesWhiteSpaceAndInvisibleCharacters) {
  struct Case {
    std::string text;
    std::string tidied;
  };
  const Case cases[] = {
      {"\u00A0 a\u00ADb \t\n c\u200B", "ab c"},
      {" \n\t\u3000 ", ""},
      {"a\x01\x7F\u0085b", "a b"},
      {"x\u0090y\U000E0041z", "xyz"},
      {"a\u200Db\u200Ec", "a\u200Db\u200Ec"},
      {"\uFEFFlead", "lead"},
      {"bad\xC3", "bad\uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadableText::tidy(c.text), c.tidied) << c.text;
}

TEST(ReadableText, ReadsPlainTextByItsLines) {
  EXPECT_EQ(ReadableText::fromPlainText("  one  \r\n\r\n\ttwo\u2029 \nthree", "notes.txt"),
            (Page{"notes.txt", "one\ntwo\nthree"}));
  EXPECT_EQ(ReadableText::fromPlainText(" \n ", "t"), (Page{"t", ""}));
}

TEST(ReadableText, CutsLongTextsAtANaturalPlace) {
  struct Case {
    std::string text;
    std::int64_t limit;
    std::string cut;
  };
  const Case cases[] = {
      {"One two. Three four five", 15, "One two."},
      {"Onetwothreefour", 5, "Onetw"},
      {"Hello world, again", 8, "Hello"},
      {"  short  ", 9, "  short  "},
      {"anything", 0, ""},
      {"anything", -3, ""},
      {"Done. Next", 6, "Done."},
      {"line one\nline two", 8, "line one"},
      {"ab\ncd", 3, "ab"},
      {" abcdef", 4, "abc"},
      {"e\u0301e\u0301e\u0301 z", 2, "e\u0301e\u0301"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadableText::cut(c.text, c.limit), c.cut) << c.text << " at " << c.limit;
}

}  // namespace
}  // namespace ostrin::egress
