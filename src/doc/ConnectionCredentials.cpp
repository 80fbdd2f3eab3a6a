#include "doc/ConnectionCredentials.h"

#include <cctype>

namespace tavix {

namespace {

// scheme://user:password@rest; user and password may also be parameters: ?user=...&password=...
struct ServerUri {
    std::string_view scheme; ///< with "://"
    std::string_view user;
    std::string_view password;
    std::string_view rest; ///< from the host on

    [[nodiscard]] bool namesInQuery(std::string_view key) const {
        std::size_t at = rest.find('?');
        while (at != std::string_view::npos) {
            const std::string_view parameter = rest.substr(at + 1);
            if (parameter.starts_with(key) && parameter.substr(key.size()).starts_with('='))
                return true;
            at = rest.find('&', at + 1);
        }
        return false;
    }
    [[nodiscard]] bool lacksUser() const { return user.empty() && !namesInQuery("user"); }
    [[nodiscard]] bool lacksPassword() const { return password.empty() && !namesInQuery("password"); }
};

bool parseServerUri(std::string_view text, ServerUri& uri) {
    for (const std::string_view scheme : {"postgresql://", "postgres://"}) {
        if (!text.starts_with(scheme))
            continue;
        uri.scheme = text.substr(0, scheme.size());
        uri.rest = text.substr(scheme.size());
        const std::size_t end = uri.rest.find_first_of("/?");
        const std::size_t at = uri.rest.substr(0, end).rfind('@');
        if (at != std::string_view::npos) {
            uri.user = uri.rest.substr(0, at);
            uri.rest.remove_prefix(at + 1);
            if (const std::size_t colon = uri.user.find(':'); colon != std::string_view::npos) {
                uri.password = uri.user.substr(colon + 1);
                uri.user = uri.user.substr(0, colon);
            }
        }
        return true;
    }
    return false;
}

std::string percentEncoded(std::string_view text) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string encoded;
    for (const char each : text) {
        const auto byte = static_cast<unsigned char>(each);
        if (byte < 0x80 && (std::isalnum(byte) != 0 || each == '-' || each == '.' || each == '_' || each == '~')) {
            encoded += each;
            continue;
        }
        encoded += '%';
        encoded += kDigits[byte >> 4];
        encoded += kDigits[byte & 15];
    }
    return encoded;
}

} // namespace

bool lacksCredentials(std::string_view connection) {
    ServerUri uri;
    return parseServerUri(connection, uri) && (uri.lacksUser() || uri.lacksPassword());
}

std::string withCredentials(std::string_view connection, std::string_view user, std::string_view password) {
    ServerUri uri;
    if (!parseServerUri(connection, uri))
        return std::string(connection);
    // A user among the parameters stays there, and the password is added beside it.
    std::string result(uri.scheme);
    const std::string name = uri.lacksUser() ? percentEncoded(user) : std::string(uri.user);
    const std::string secret = uri.lacksPassword() ? percentEncoded(password) : std::string(uri.password);
    const bool userInQuery = name.empty() && uri.namesInQuery("user");
    if (!name.empty()) {
        result += name;
        if (!secret.empty())
            result.append(":").append(secret);
        result += '@';
    }
    result += uri.rest;
    if (userInQuery && !secret.empty() && uri.lacksPassword())
        result.append("&password=").append(secret);
    return result;
}

} // namespace tavix
