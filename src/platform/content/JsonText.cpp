#include "platform/content/JsonText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {
struct TooDeep {};

// Line and column (both from 1, the column in bytes) of the byte at 1-based `byte`.
std::string position(std::string_view text, size_t byte) {
    size_t line = 1, lineStart = 0;
    for (size_t i = 0; i + 1 < byte && i < text.size(); ++i)
        if (text[i] == '\n') ++line, lineStart = i + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(byte - lineStart);
}

// The deepest nesting of arrays and objects in `text`, counting the brackets outside strings.
// Up to the first syntax error it sees the same brackets as the parser, so a text that stays
// within the limit here never goes past it while being parsed.
int deepestNesting(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}
}  // namespace

std::optional<nlohmann::json> parseJsonText(std::string_view text, std::string& error) {
    using nlohmann::json;
    try {
        // Watching every value for the depth makes the parse a third slower, so only a text
        // that nests deep enough to be refused is parsed with the watch.
        if (deepestNesting(text) <= kMaxJsonDepth) return json::parse(text);
        return json::parse(text, [&](int depth, json::parse_event_t event, json&) {
            bool opens = event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
            if (opens && depth >= kMaxJsonDepth) throw TooDeep{};
            return true;
        });
    } catch (const json::parse_error& e) {
        // The library's own text reads "[json.exception.parse_error.101] parse error at line…".
        std::string what = e.what();
        size_t detail = what.find(": ", what.find("column "));
        error = position(text, e.byte) + (detail == std::string::npos ? ": " + what : what.substr(detail));
    } catch (const json::exception& e) {
        // A number beyond any double ("1e400") is out_of_range, without a position.
        std::string what = e.what();
        size_t detail = what.find("] ");
        error = detail == std::string::npos ? what : what.substr(detail + 2);
    } catch (const TooDeep&) {
        error = "arrays and objects nested more than " + std::to_string(kMaxJsonDepth) + " deep";
    }
    return std::nullopt;
}

bool readFileText(const std::string& path, size_t maxBytes, FileKinds kinds, std::string& text, std::string& error) {
    // Non-blocking, so that opening a FIFO does not wait for a writer before we can look at it.
    int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | (kinds == FileKinds::RegularOnly ? O_NONBLOCK : 0);
    int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        error = errno == ENOENT ? "not found" : std::strerror(errno);
        return false;
    }
    struct stat st {};
    bool ok = fstat(fd, &st) == 0;
    if (!ok) error = std::strerror(errno);
    if (ok && kinds == FileKinds::RegularOnly && !S_ISREG(st.st_mode)) {
        error = "not a regular file";
        ok = false;
    }
    text.clear();
    char buffer[65536];
    while (ok) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            ok = false;
        } else if (text.size() + size_t(n) > maxBytes) {
            error = "larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MiB";
            ok = false;
        } else {
            text.append(buffer, size_t(n));
        }
    }
    ::close(fd);
    return ok;
}
