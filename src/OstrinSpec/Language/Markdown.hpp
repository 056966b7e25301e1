#pragma once
// Whether a file's content type counts as Markdown, and whether Markdown
// counts as text: a Markdown file whose type the system does not declare as
// text must still pass every check that asks for text.

namespace ostrin::platform {
class ContentType;
}

namespace ostrin::Markdown {

// The Markdown type itself, or a dynamic type made for an "md" or "markdown"
// ending (any letter case). A declared type of another identifier never is.
bool isMarkdownType(const platform::ContentType& type);
// The type conforms to the asked type, or is Markdown and the asked type is
// one of the standard text, data, item and content types.
bool isTextLike(const platform::ContentType& type, const platform::ContentType& asked);

}  // namespace ostrin::Markdown
