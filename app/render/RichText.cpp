// Tag scanning, then pairing with a stack so only tags closed in order take effect.
#include "app/render/RichText.h"

#include <cstdlib>

namespace render {
namespace {

enum class TagKind { Bold, Italic, Color, Size };

struct Token {
    std::size_t begin = 0, end = 0;  // bytes [begin, end) of the markup
    bool tag = false;                // false: plain text
    bool closing = false;
    TagKind kind = TagKind::Bold;
    engine::Color color;
    float size = 0;
    bool paired = false;  // a tag with its partner; unpaired tags read as text
};

bool ParseSize(std::string_view v, float& out) {
    std::size_t i = 0, digits = 0;
    while (i < v.size() && v[i] >= '0' && v[i] <= '9') ++i, ++digits;
    if (i < v.size() && v[i] == '.') {
        ++i;
        std::size_t fraction = 0;
        while (i < v.size() && v[i] >= '0' && v[i] <= '9') ++i, ++fraction;
        if (fraction == 0) return false;
    }
    if (digits == 0 || i != v.size()) return false;
    out = std::strtof(std::string(v).c_str(), nullptr);
    return out > 0;
}

// The tag starting at markup[at] == '<', if it is one this markup knows.
bool ReadTag(std::string_view markup, std::size_t at, Token& out) {
    const std::size_t close = markup.find('>', at + 1);
    if (close == std::string_view::npos) return false;
    std::string_view inner = markup.substr(at + 1, close - at - 1);
    out = Token{at, close + 1, true};
    if (!inner.empty() && inner[0] == '/') {
        out.closing = true;
        inner.remove_prefix(1);
        if (inner == "b") out.kind = TagKind::Bold;
        else if (inner == "i") out.kind = TagKind::Italic;
        else if (inner == "color") out.kind = TagKind::Color;
        else if (inner == "size") out.kind = TagKind::Size;
        else return false;
        return true;
    }
    if (inner == "b") {
        out.kind = TagKind::Bold;
    } else if (inner == "i") {
        out.kind = TagKind::Italic;
    } else if (inner.starts_with("color=")) {
        out.kind = TagKind::Color;
        if (!engine::Color::FromHex(std::string(inner.substr(6)).c_str(), out.color)) return false;
    } else if (inner.starts_with("size=")) {
        out.kind = TagKind::Size;
        if (!ParseSize(inner.substr(5), out.size)) return false;
    } else {
        return false;
    }
    return true;
}

std::vector<Token> Tokenise(std::string_view markup) {
    std::vector<Token> tokens;
    std::size_t textStart = 0;
    for (std::size_t i = 0; i < markup.size(); ++i) {
        Token tag;
        if (markup[i] != '<' || !ReadTag(markup, i, tag)) continue;
        if (i > textStart) tokens.push_back({textStart, i});
        tokens.push_back(tag);
        textStart = tag.end;
        i = tag.end - 1;
    }
    if (textStart < markup.size()) tokens.push_back({textStart, markup.size()});
    return tokens;
}

// An end tag pairs with the innermost open tag when that is its own kind; otherwise it is text and the open
// tags stay open. Whatever is still open at the end is text too.
void Pair(std::vector<Token>& tokens) {
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (!t.tag) continue;
        if (!t.closing) {
            open.push_back(i);
        } else if (!open.empty() && tokens[open.back()].kind == t.kind) {
            t.paired = tokens[open.back()].paired = true;
            open.pop_back();
        }
    }
}

}  // namespace

RichText ParseRichText(std::string_view markup) {
    std::vector<Token> tokens = Tokenise(markup);
    Pair(tokens);
    RichText out;
    std::vector<const Token*> active;  // paired open tags around the current position, outermost first
    const auto style = [&] {
        RichRun run;
        for (const Token* t : active) {
            switch (t->kind) {
                case TagKind::Bold: run.bold = true; break;
                case TagKind::Italic: run.italic = true; break;
                case TagKind::Color: run.color = t->color; break;
                case TagKind::Size: run.size = t->size; break;
            }
        }
        return run;
    };
    for (const Token& t : tokens) {
        if (t.tag && t.paired) {
            if (t.closing) active.pop_back();
            else active.push_back(&t);
            continue;
        }
        const std::string_view text = markup.substr(t.begin, t.end - t.begin);
        RichRun run = style();
        out.plain += text;
        if (!out.runs.empty()) {
            RichRun& last = out.runs.back();
            if (last.bold == run.bold && last.italic == run.italic && last.color == run.color &&
                last.size == run.size) {
                last.text += text;
                continue;
            }
        }
        run.text = std::string(text);
        out.runs.push_back(std::move(run));
    }
    return out;
}

std::string PlainText(std::string_view markup) { return ParseRichText(markup).plain; }

}  // namespace render
