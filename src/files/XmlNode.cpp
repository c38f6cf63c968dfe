#include "files/XmlNode.h"

#include "common/AsciiLetters.h"
#include "files/XmlByteWriter.h"
#include "platform/RuntimeException.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <type_traits>

namespace {

// A query as the reader answers it. A query that only names children, like "note" or
// "level/layout" (each step an ASCII name without a prefix), selects in document order the
// child elements of that name of the nodes the steps before selected: it is answered by walking
// the tree (Steps). Every other query is compiled by XPath (Compiled).
struct PreparedQuery {
    std::vector<QByteArray> Steps;
    std::shared_ptr<pugi::xpath_query> Compiled;
};

std::vector<QByteArray> ChildPathSteps(const QString& query)
{
    const auto startsName = [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; };
    const auto inName = [&](QChar c) { return startsName(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.'; };
    std::vector<QByteArray> steps;
    for (const QStringView step : QStringView(query).split(u'/')) {
        if (step.isEmpty() || !startsName(step.front()) || !std::all_of(step.begin(), step.end(), inName))
            return {};
        steps.push_back(step.toLatin1());
    }
    return steps;
}

// Prepared once per query and kept, since the program asks the same few queries of every
// level; bounded in case a caller makes up queries. A malformed query raises pugi's exception
// and is not kept.
const PreparedQuery& PreparedOnce(const QString& query)
{
    thread_local QHash<QString, PreparedQuery> prepared;
    if (auto found = prepared.constFind(query); found != prepared.cend())
        return *found;
    if (prepared.size() >= 256)
        prepared.clear();
    PreparedQuery made;
    made.Steps = ChildPathSteps(query);
    if (made.Steps.empty())
        made.Compiled = std::make_shared<pugi::xpath_query>(query.toUtf8().constData());
    return *prepared.insert(query, std::move(made));
}

// A reader asks the same few queries in turn for every record (a level's note, enemies,
// layout): the last few are kept beside the table and found by comparing the text alone.
const PreparedQuery& Prepared(const QString& query)
{
    struct Recent {
        QString Query;
        PreparedQuery Prepared;
    };
    constexpr size_t kRecent = 4;
    thread_local std::array<Recent, kRecent> recent;
    thread_local size_t next = 0;
    for (const Recent& entry : recent) {
        // A query written as a literal is the same text each time: the pointer tells at once.
        if (entry.Query.size() == query.size() && !query.isEmpty() &&
            (entry.Query.constData() == query.constData() || entry.Query == query))
            return entry.Prepared;
    }
    Recent& entry = recent[next];
    next = (next + 1) % kRecent;
    entry.Prepared = PreparedOnce(query);
    entry.Query = query;
    return entry.Prepared;
}

// The first element among found and the siblings after it of the same name. The library's
// lookup by name also stops at a processing instruction of that name, which a child step does
// not select.
pugi::xml_node ElementFrom(pugi::xml_node found, const char* name)
{
    while (found && found.type() != pugi::node_element)
        found = found.next_sibling(name);
    return found;
}

// The first child element of that name, byte for byte.
pugi::xml_node FirstChildElement(pugi::xml_node node, const char* name)
{
    return ElementFrom(node.child(name), name);
}

pugi::xml_node NextSiblingElement(pugi::xml_node element, const char* name)
{
    return ElementFrom(element.next_sibling(name), name);
}

// Visits, in document order, the elements the child steps select below a node; stops when the
// visitor answers false. Answers false when it was stopped.
template <typename Visitor>
bool VisitChildPath(pugi::xml_node context, const std::vector<QByteArray>& steps, size_t depth, Visitor& visit)
{
    const char* name = steps[depth].constData();
    for (pugi::xml_node child = FirstChildElement(context, name); child; child = NextSiblingElement(child, name)) {
        const bool goOn = depth + 1 == steps.size() ? visit(child) : VisitChildPath(child, steps, depth + 1, visit);
        if (!goOn)
            return false;
    }
    return true;
}

// Whether a handle stands for a node. A handle is one pointer to the library's node, null for
// no node (what internal_object gives): read as such, it answers without a call into the
// library, which a walk over every child would make for each one.
bool IsNode(pugi::xml_node node)
{
    static_assert(sizeof(pugi::xml_node) == sizeof(const void*) && std::is_trivially_copyable_v<pugi::xml_node>);
    return std::bit_cast<const void*>(node) != nullptr;
}

// Whether two names are the same bytes; names are short, and most differ in their first byte.
bool SameName(const char* a, const char* b)
{
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// The text a node stands for in a list: an attribute's value, or the value of an element's
// first child; null for an empty element and any other node.
const char* TextOf(pugi::xml_node node)
{
    if (node.type() != pugi::node_element)
        return nullptr;
    const pugi::xml_node first = node.first_child();
    return first ? first.value() : nullptr;
}

const char* TextOf(const pugi::xpath_node& node)
{
    if (const pugi::xml_attribute attribute = node.attribute())
        return attribute.value();
    return TextOf(node.node());
}

XmlException InvalidQuery(const QString& query, const pugi::xpath_exception& error)
{
    return XmlException(QStringLiteral("Invalid XPath query \"%1\": %2").arg(query, QString::fromUtf8(error.what())));
}

}  // namespace

XmlNode::XmlNode(std::shared_ptr<XmlTree> document, pugi::xpath_node node)
    : document_(std::move(document)), node_(node.attribute() ? node.parent() : node.node()), attribute_(node.attribute())
{
    if (!node)
        document_.reset();
    else
        kind_ = attribute_ ? Kind::Attribute : Kind::Node;
}

pugi::xpath_node XmlNode::Handle() const
{
    return IsAttribute() ? pugi::xpath_node(attribute_, node_) : pugi::xpath_node(node_);
}

bool XmlNode::IsElement() const
{
    return !IsAttribute() && node_.type() == pugi::node_element;
}

QByteArray XmlNode::Name() const
{
    if (IsAttribute())
        return document_->Bytes(attribute_.name());
    return IsNull() ? QByteArray() : document_->Bytes(node_.name());
}

bool XmlNode::HasNameIgnoringCase(const QString& name) const
{
    const char* own = IsAttribute() ? attribute_.name() : node_.name();
    // ASCII letters fold as QString folds them; anything else goes the QString way.
    qsizetype i = 0;
    for (; own[i] != '\0' && i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(own[i]);
        const char16_t wanted = name[i].unicode();
        if (byte >= 0x80 || wanted >= 0x80)
            return QString::fromUtf8(own).compare(name, Qt::CaseInsensitive) == 0;
        if (AsciiLetters::Lower(byte) != AsciiLetters::Lower(wanted))
            return false;
    }
    // Case folding keeps the length: a name longer than the other in plain ASCII differs.
    return own[i] == '\0' && i == name.size();
}

QByteArray XmlNode::Value() const
{
    if (IsAttribute())
        return document_->Bytes(attribute_.value());
    return IsNull() ? QByteArray() : document_->Bytes(node_.value());
}

int XmlNode::ChildCount() const
{
    if (IsNull() || IsAttribute())
        return 0;
    int count = 0;
    for (pugi::xml_node child = node_.first_child(); child; child = child.next_sibling())
        ++count;
    return count;
}

XmlNode XmlNode::Child(int index) const
{
    if (IsNull() || IsAttribute() || index < 0)
        return {};
    pugi::xml_node child = node_.first_child();
    for (int i = 0; child && i < index; ++i)
        child = child.next_sibling();
    return XmlNode(document_, pugi::xpath_node(child));
}

XmlNode XmlNode::FirstChild() const
{
    return Child(0);
}

XmlNode XmlNode::NextSibling() const
{
    if (IsNull() || IsAttribute())
        return {};
    return XmlNode(document_, pugi::xpath_node(node_.next_sibling()));
}

XmlNodeList XmlNode::Xql(const QString& query) const
{
    XmlNodeList nodes;
    // The empty query selects nothing (XPath has no empty expression).
    if (IsNull() || query.isEmpty())
        return nodes;
    try {
        const PreparedQuery& prepared = Prepared(query);
        if (!prepared.Steps.empty()) {
            auto collect = [&](pugi::xml_node found) {
                nodes.emplace_back(document_, pugi::xpath_node(found));
                return true;
            };
            if (!IsAttribute())
                VisitChildPath(node_, prepared.Steps, 0, collect);
            return nodes;
        }
        pugi::xpath_node_set found = prepared.Compiled->evaluate_node_set(Handle());
        found.sort();
        nodes.reserve(found.size());
        for (const pugi::xpath_node& node : found)
            nodes.emplace_back(document_, node);
    } catch (const pugi::xpath_exception& error) {
        throw InvalidQuery(query, error);
    }
    return nodes;
}

const char* XmlNode::FirstXqlText(const QString& query) const
{
    if (IsNull() || query.isEmpty())
        return nullptr;
    // One child step, what readers ask of every record: the text of the first child of that
    // name, read straight from the node without a handle made for it.
    const PreparedQuery* prepared = nullptr;
    try {
        prepared = &Prepared(query);
    } catch (const pugi::xpath_exception& error) {
        throw InvalidQuery(query, error);
    }
    if (prepared->Steps.size() == 1)
        return IsAttribute() ? nullptr : TextOf(FirstChildElement(node_, prepared->Steps.front().constData()));
    const pugi::xpath_node first = FirstXqlHandle(query);
    return first ? TextOf(first) : nullptr;
}

const char* XmlNode::ListText() const
{
    return IsNull() ? nullptr : IsAttribute() ? attribute_.value() : TextOf(node_);
}

void XmlNode::FirstChildTexts(std::span<const char* const> names, std::span<const char*> texts) const
{
    const size_t count = std::min({names.size(), texts.size(), kMaxChildTexts});
    std::fill(texts.begin(), texts.end(), nullptr);
    if (IsNull() || IsAttribute() || count == 0)
        return;
    // One bit for each name still to be found. Every name still sought is compared with each
    // child, so that a name asked twice gets the first element of that name both times. The
    // names come first: most children are told apart by them, without asking the library what
    // kind of node they are (a processing instruction has a name too; text has the empty one).
    static_assert(kMaxChildTexts == 32, "one bit of sought for each name");
    std::uint32_t sought = count == kMaxChildTexts ? ~std::uint32_t(0) : (std::uint32_t(1) << count) - 1;
    for (pugi::xml_node child = node_.first_child(); IsNode(child); child = child.next_sibling()) {
        const char* const own = child.name();
        std::uint32_t matched = 0;
        for (std::uint32_t left = sought; left != 0; left &= left - 1) {
            const int i = std::countr_zero(left);
            if (SameName(own, names[size_t(i)]))
                matched |= std::uint32_t(1) << i;
        }
        if (matched == 0)
            continue;
        // Only an element has children: a child of its own tells an element from a processing
        // instruction of the same name without asking the library for its kind.
        const pugi::xml_node first = child.first_child();
        if (!IsNode(first) && child.type() != pugi::node_element)
            continue;
        const char* const text = IsNode(first) ? first.value() : nullptr;
        for (std::uint32_t found = matched; found != 0; found &= found - 1)
            texts[size_t(std::countr_zero(found))] = text;
        sought &= ~matched;
        // Done as soon as every name is found, without a step to the next child.
        if (sought == 0)
            return;
    }
}

XmlNode XmlNode::FirstXql(const QString& query) const
{
    return XmlNode(document_, FirstXqlHandle(query));
}

pugi::xpath_node XmlNode::FirstXqlHandle(const QString& query) const
{
    if (IsNull() || query.isEmpty())
        return {};
    try {
        const PreparedQuery& prepared = Prepared(query);
        if (prepared.Steps.empty()) {
            pugi::xpath_node_set found = prepared.Compiled->evaluate_node_set(Handle());
            found.sort();
            return found.empty() ? pugi::xpath_node() : found[0];
        }
        // One step, the common case: the first child of that name.
        if (prepared.Steps.size() == 1)
            return IsAttribute() ? pugi::xpath_node()
                                 : pugi::xpath_node(FirstChildElement(node_, prepared.Steps.front().constData()));
        pugi::xml_node first;
        auto keepFirst = [&](pugi::xml_node found) {
            first = found;
            return false;
        };
        if (!IsAttribute())
            VisitChildPath(node_, prepared.Steps, 0, keepFirst);
        return pugi::xpath_node(first);
    } catch (const pugi::xpath_exception& error) {
        throw InvalidQuery(query, error);
    }
}

std::optional<QByteArray> XmlNode::GetAttribute(const QByteArray& name) const
{
    if (!IsElement())
        return std::nullopt;
    pugi::xml_attribute attribute = node_.attribute(name.constData());
    if (!attribute)
        return std::nullopt;
    return document_->Bytes(attribute.value());
}

void XmlNode::SetAttribute(const QByteArray& name, const QByteArray& value)
{
    if (!IsElement())
        throw XmlException(QStringLiteral("Only an element has attributes."));
    pugi::xml_node element = node_;
    pugi::xml_attribute attribute = element.attribute(name.constData());
    if (!attribute) {
        attribute = element.append_attribute(name.constData());
    } else if (document_->Holds(attribute.value())) {
        // The parser would write a value no longer than the old one over it, in the bytes that
        // values read before may share: a new attribute takes the old one's place instead.
        const pugi::xml_attribute replacement = element.insert_attribute_after(name.constData(), attribute);
        element.remove_attribute(attribute);
        attribute = replacement;
    }
    attribute.set_value(value.constData(), static_cast<size_t>(value.size()));
}

QByteArray XmlNode::ToString() const
{
    if (IsNull())
        return {};
    if (IsAttribute()) {
        // Printed through a scratch element so that the value is escaped as in a document.
        pugi::xml_document scratch;
        pugi::xml_node holder = scratch.append_child("a");
        holder.append_attribute(attribute_.name()).set_value(attribute_.value());
        XmlByteWriter writer;
        holder.print(writer, "", pugi::format_raw);
        QByteArray printed = writer.bytes;  // <a name="value"/>
        return printed.mid(3, printed.size() - 3 - 2);
    }
    XmlByteWriter writer;
    node_.print(writer, "\t", pugi::format_raw);
    return writer.bytes;
}

XmlNode XmlNode::AppendElement(const QByteArray& name)
{
    if (IsNull() || IsAttribute())
        throw XmlException(QStringLiteral("Nodes can be appended only to an element or a document."));
    pugi::xml_node added = node_.append_child(name.constData());
    if (!added)
        throw XmlException(QStringLiteral("An element cannot be appended here."));
    return XmlNode(document_, pugi::xpath_node(added));
}

XmlNode XmlNode::AppendText(const QByteArray& value)
{
    if (IsNull() || IsAttribute())
        throw XmlException(QStringLiteral("Nodes can be appended only to an element or a document."));
    pugi::xml_node added = node_.append_child(pugi::node_pcdata);
    if (!added)
        throw XmlException(QStringLiteral("A text cannot be appended here."));
    added.set_value(value.constData(), static_cast<size_t>(value.size()));
    return XmlNode(document_, pugi::xpath_node(added));
}
