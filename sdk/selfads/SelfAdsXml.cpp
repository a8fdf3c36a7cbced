/*
 * Reads the self-promotion catalogue with pugixml and returns failures as values. ReadVersion and
 * ReadGames each parse the text anew through Load, find their element with Select and convert what
 * it holds with ParseInt32 or ReadGame. Nodes are only references into the parsed document, so the
 * document stays a local of the reading method for as long as they are used. The first error ends
 * the reading and goes straight up to the caller.
 */
#include "sdk/selfads/SelfAdsXml.h"

#include <pugixml.hpp>

#include <cmath>
#include <string>
#include <system_error>

#include "engine/core/Text.h"
#include "sdk/tools/XmlText.h"

namespace ZentuSDK::SelfAds {
namespace {

namespace Type = SelfAdsErrorType;
using Tools::InnerText;

std::optional<SelfAdsError> Load(std::string_view text, pugi::xml_document& document) {
  // Comments and processing instructions are kept as nodes: among the games they are errors.
  const unsigned options = pugi::parse_default | pugi::parse_comments | pugi::parse_pi;
  // pugixml parses a private copy, so the text needs no closing NUL and is not changed. Naming the
  // encoding keeps the parser from guessing it from the first bytes.
  const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
  if (!result) {
    return SelfAdsError{Type::XmlParseError, std::string("the catalogue is not XML: ") + result.description() +
                                                 " at offset " + std::to_string(result.offset)};
  }
  return std::nullopt;
}

std::variant<pugi::xml_node, SelfAdsError> Select(const pugi::xml_document& document, std::string_view path) {
  // The path goes through a string because pugixml wants a NUL-terminated one, which a string_view
  // does not promise.
  const pugi::xml_node node = document.first_element_by_path(std::string(path).c_str());
  if (!node) return SelfAdsError{Type::MissingElement, "the catalogue has no " + std::string(path)};
  return node;
}

const char* NodeKind(const pugi::xml_node& node) {
  switch (node.type()) {
    case pugi::node_comment: return "a comment";
    case pugi::node_pi: return "a processing instruction";
    case pugi::node_cdata: return "a CDATA section";
    default: return "text";
  }
}

// The error code tells a number that is too large from text that is no number: 3000000000 is above
// the limit of 2147483647 and belongs to OverflowError, while "abc" belongs to FormatError.
std::variant<int32_t, SelfAdsError> ParseInt32(std::string_view raw, std::string_view what) {
  std::errc error{};
  if (const std::optional<int32_t> value = engine::ParseWrittenNumber<int32_t>(raw, &error)) return *value;
  if (error == std::errc::result_out_of_range) {
    return SelfAdsError{Type::OverflowError, std::string(what) + " \"" + std::string(raw) + "\" is beyond 32 bits"};
  }
  return SelfAdsError{Type::FormatError, std::string(what) + " \"" + std::string(raw) + "\" is not a whole number"};
}

// A weight: a finite number, zero or more.
std::variant<float, SelfAdsError> ParseWeight(std::string_view raw) {
  const std::optional<float> value = engine::ParseWrittenNumber<float>(raw);
  if (!value) return SelfAdsError{Type::FormatError, "the Weight \"" + std::string(raw) + "\" is not a number"};
  // A negative or endless weight would break the tiling of the ranges that follow it.
  if (!std::isfinite(*value) || *value < 0.0f) {
    // NaN ends here too: it is not finite, although the comparison with zero alone would let it
    // through.
    return SelfAdsError{Type::InvalidWeight, "the Weight \"" + std::string(raw) + "\" is not a finite number of 0 or more"};
  }
  return *value;
}

std::optional<SelfAdsError> ReadGame(const pugi::xml_node& game, SelfAd& ad) {
  for (const pugi::xml_node& field : game.children()) {
    // The default parse options make no node of whitespace between elements, so indentation
    // passes, while stray text, a comment or a CDATA section does not.
    if (field.type() != pugi::node_element) {
      // The name is known only if its element came before the offending node; otherwise the quotes
      // stay empty.
      return SelfAdsError{Type::UnexpectedNode, std::string("the game \"") + ad.Name.value_or("") + "\" holds " +
                                                    NodeKind(field) + " where only elements may be"};
    }
    const std::string_view name = field.name();
    std::string value = InnerText(field);
    if (name == "Name") {
      ad.Name = std::move(value);
    } else if (name == "Pacakge") {
      ad.Pacakge = std::move(value);
    } else if (name == "Icon") {
      ad.Icon = std::move(value);
    } else if (name == "IconURL") {
      ad.IconURL = std::move(value);
    } else if (name == "Image") {
      ad.Image = std::move(value);
    } else if (name == "ImageURL") {
      ad.ImageURL = std::move(value);
    } else if (name == "Weight") {
      auto weight = ParseWeight(value);
      if (auto* error = std::get_if<SelfAdsError>(&weight)) return std::move(*error);
      ad.Weight = std::get<float>(weight);
    }
  }
  return std::nullopt;
}

}  // namespace

std::variant<int32_t, SelfAdsError> SelfAdsXml::ReadVersion(std::string_view text) {
  pugi::xml_document document;
  if (auto error = Load(text, document)) return std::move(*error);
  auto version = Select(document, GamesConfigVersionPath);
  if (auto* error = std::get_if<SelfAdsError>(&version)) return std::move(*error);
  return ParseInt32(InnerText(std::get<pugi::xml_node>(version)), "the Version");
}

std::optional<SelfAdsError> SelfAdsXml::ReadGames(std::string_view text, const std::function<void(SelfAd)>& add) {
  pugi::xml_document document;
  if (auto error = Load(text, document)) return std::move(*error);
  auto games = Select(document, GamesConfigGamesPath);
  if (auto* error = std::get_if<SelfAdsError>(&games)) return std::move(*error);
  for (const pugi::xml_node& game : std::get<pugi::xml_node>(games).children()) {
    if (game.type() != pugi::node_element) {
      return SelfAdsError{Type::UnexpectedNode, std::string("the games hold ") + NodeKind(game) + " where only games may be"};
    }
    SelfAd ad;
    // The failing game is dropped, but earlier ones are already with the caller: if the third game
    // has a bad Weight, `add` has run twice. A caller that wants all or nothing has to collect the
    // games and discard them on an error.
    if (auto error = ReadGame(game, ad)) return error;
    add(std::move(ad));
  }
  return std::nullopt;
}

}  // namespace ZentuSDK::SelfAds
