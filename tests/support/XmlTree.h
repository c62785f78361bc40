// A document read with plain expat into a small element tree, for tests that
// check what a writer produced: names, attributes in document order,
// character data and children. Header only; link vellora::expat.
#pragma once

#include <expat.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// One element of a parsed document: name, attributes in document order,
// character data and children.
struct XmlNode {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;
    std::vector<std::unique_ptr<XmlNode>> children;

    // The value of an attribute; "<absent>" when missing.
    std::string Attr(const std::string& key) const
    {
        for (const auto& attribute : attributes)
            if (attribute.first == key)
                return attribute.second;
        return "<absent>";
    }
    bool Has(const std::string& key) const { return Attr(key) != "<absent>"; }
    std::vector<std::string> AttributeNames() const
    {
        std::vector<std::string> names;
        for (const auto& attribute : attributes)
            names.push_back(attribute.first);
        return names;
    }
    std::vector<std::string> ChildNames() const
    {
        std::vector<std::string> names;
        for (const auto& child : children)
            names.push_back(child->name);
        return names;
    }
    const XmlNode* Child(const std::string& childName, int nth = 0) const
    {
        for (const auto& child : children)
            if (child->name == childName && nth-- == 0)
                return child.get();
        return nullptr;
    }
    // Every descendant named `wanted`, in document order.
    void Collect(const std::string& wanted, std::vector<const XmlNode*>& out) const
    {
        for (const auto& child : children) {
            if (child->name == wanted)
                out.push_back(child.get());
            child->Collect(wanted, out);
        }
    }
};

// The document parsed by plain expat; null when expat refuses it.
inline std::unique_ptr<XmlNode> ParseXml(const std::string& bytes)
{
    struct State {
        std::unique_ptr<XmlNode> root;
        std::vector<XmlNode*> open;
    } state;
    XML_Parser parser = XML_ParserCreate("UTF-8");
    XML_SetUserData(parser, &state);
    XML_SetElementHandler(
        parser,
        [](void* data, const XML_Char* name, const XML_Char** attributes) {
            auto* s = static_cast<State*>(data);
            auto node = std::make_unique<XmlNode>();
            node->name = name;
            for (int i = 0; attributes[i] != nullptr; i += 2)
                node->attributes.emplace_back(attributes[i], attributes[i + 1]);
            XmlNode* raw = node.get();
            if (s->open.empty())
                s->root = std::move(node);
            else
                s->open.back()->children.push_back(std::move(node));
            s->open.push_back(raw);
        },
        [](void* data, const XML_Char*) { static_cast<State*>(data)->open.pop_back(); });
    XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int length) {
        auto* s = static_cast<State*>(data);
        if (!s->open.empty())
            s->open.back()->text.append(text, size_t(length));
    });
    const bool ok = XML_Parse(parser, bytes.data(), int(bytes.size()), 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return ok ? std::move(state.root) : nullptr;
}
