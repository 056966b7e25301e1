#include "OstrinEgress/Pages/HTMLScanner.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace ostrin::egress {
namespace {

using TokenKind = HTMLToken::Kind;

std::vector<HTMLToken> tokensOf(std::string_view page) {
  std::vector<HTMLToken> tokens;
  HTMLScanner scanner(page);
  while (auto token = scanner.next()) tokens.push_back(*token);
  return tokens;
}

HTMLToken start(std::string name, std::map<std::string, std::string> attributes = {}) {
  return {TokenKind::startTag, std::move(name), std::move(attributes), {}};
}
HTMLToken end(std::string name) { return {TokenKind::endTag, std::move(name), {}, {}}; }
HTMLToken text(std::string text) { return {TokenKind::text, {}, {}, std::move(text)}; }

TEST(HTMLScanner, HandsOutTagsAndTextInOrder) {
  struct Case {
    std::string page;
    std::vector<HTMLToken> tokens;
  };
  const Case cases[] = {
      {"<P Class=\"a&amp;b\" ID=x data-e=''>hi</P>",
       {start("p", {{"class", "a&b"}, {"id", "x"}, {"data-e", ""}}), text("hi"), end("p")}},
      {"<a href=1 href=2 =odd/>", {start("a", {{"href", "1"}, {"=odd", ""}})}},
      {"<input disabled value = 'v'>", {start("input", {{"disabled", ""}, {"value", "v"}})}},
      {"<p title='never closed>", {}},
      {"<p", {}},
      {"x<", {text("x"), text("<")}},
      {"a<3 b", {text("a"), text("<3 b")}},
      {"</3>x</>", {text("x")}},
      {"<script>if (a</b) {}</script >x", {start("script"), end("script"), text("x")}},
      {"<title>A&lt;B</TITLE>", {start("title"), text("A<B"), end("title")}},
      {"<title></title>", {start("title"), end("title")}},
      {"<style>p{}</stylesheet></style>", {start("style"), end("style")}},
      {"<textarea><b>raw</b></textarea", {start("textarea"), text("<b>raw</b>"), end("textarea")}},
  };
  for (const Case& c : cases) EXPECT_EQ(tokensOf(c.page), c.tokens) << c.page;
}

TEST(HTMLScanner, DecodesReferencesAndReplacesBrokenBytes) {
  EXPECT_EQ(decodedHTMLText("&#129;&#141;"), "\u0081\u008D") << "bytes Windows-1252 leaves empty stay code points";
  EXPECT_EQ(decodedHTMLText("&#x80;&#159;"), "\u20AC\u0178");
  EXPECT_EQ(decodedHTMLText("a\xFF" "b\xE2\x82"), "a\uFFFDb\uFFFD");
  EXPECT_EQ(decodedHTMLText("&lt;&gt;&quot;&apos;&euro;"), "<>\"'\u20AC");
}

}  // namespace
}  // namespace ostrin::egress
