#include "files/XmlNode.h"

#include "files/XmlByteWriter.h"
#include "platform/RuntimeException.h"


namespace {

QByteArray Bytes(const char* text)
{
    return QByteArray(text);
}

// Collects printed XML into one byte string.

}  // namespace

XmlNode::XmlNode(std::shared_ptr<pugi::xml_document> document, pugi::xpath_node node)
    : document_(std::move(document)), node_(node)
{
    if (!node_)
        document_.reset();
}

bool XmlNode::IsAttribute() const
{
    return static_cast<bool>(node_.attribute());
}

bool XmlNode::IsElement() const
{
    return !IsAttribute() && node_.node().type() == pugi::node_element;
}

QByteArray XmlNode::Name() const
{
    if (IsAttribute())
        return Bytes(node_.attribute().name());
    return Bytes(node_.node().name());
}

QByteArray XmlNode::Value() const
{
    if (IsAttribute())
        return Bytes(node_.attribute().value());
    return Bytes(node_.node().value());
}

int XmlNode::ChildCount() const
{
    if (IsNull() || IsAttribute())
        return 0;
    int count = 0;
    for (pugi::xml_node child = node_.node().first_child(); child; child = child.next_sibling())
        ++count;
    return count;
}

XmlNode XmlNode::Child(int index) const
{
    if (IsNull() || IsAttribute() || index < 0)
        return {};
    pugi::xml_node child = node_.node().first_child();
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
    return XmlNode(document_, pugi::xpath_node(node_.node().next_sibling()));
}

XmlNodeList XmlNode::Xql(const QString& query) const
{
    XmlNodeList nodes;
    // The empty query selects nothing (XPath has no empty expression).
    if (IsNull() || query.isEmpty())
        return nodes;
    const QByteArray text = query.toUtf8();
    try {
        pugi::xpath_query compiled(text.constData());
        pugi::xpath_node_set found = compiled.evaluate_node_set(node_);
        found.sort();
        nodes.reserve(found.size());
        for (const pugi::xpath_node& node : found)
            nodes.emplace_back(document_, node);
    } catch (const pugi::xpath_exception& error) {
        throw XmlException(QStringLiteral("Invalid XPath query \"%1\": %2").arg(query, QString::fromUtf8(error.what())));
    }
    return nodes;
}

std::optional<QByteArray> XmlNode::GetAttribute(const QByteArray& name) const
{
    if (!IsElement())
        return std::nullopt;
    pugi::xml_attribute attribute = node_.node().attribute(name.constData());
    if (!attribute)
        return std::nullopt;
    return Bytes(attribute.value());
}

void XmlNode::SetAttribute(const QByteArray& name, const QByteArray& value)
{
    if (!IsElement())
        throw XmlException(QStringLiteral("Only an element has attributes."));
    pugi::xml_node element = node_.node();
    pugi::xml_attribute attribute = element.attribute(name.constData());
    if (!attribute)
        attribute = element.append_attribute(name.constData());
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
        holder.append_attribute(node_.attribute().name()).set_value(node_.attribute().value());
        XmlByteWriter writer;
        holder.print(writer, "", pugi::format_raw);
        QByteArray printed = writer.bytes;  // <a name="value"/>
        return printed.mid(3, printed.size() - 3 - 2);
    }
    XmlByteWriter writer;
    node_.node().print(writer, "\t", pugi::format_raw);
    return writer.bytes;
}

XmlNode XmlNode::AppendElement(const QByteArray& name)
{
    if (IsNull() || IsAttribute())
        throw XmlException(QStringLiteral("Nodes can be appended only to an element or a document."));
    pugi::xml_node added = node_.node().append_child(name.constData());
    if (!added)
        throw XmlException(QStringLiteral("An element cannot be appended here."));
    return XmlNode(document_, pugi::xpath_node(added));
}

XmlNode XmlNode::AppendText(const QByteArray& value)
{
    if (IsNull() || IsAttribute())
        throw XmlException(QStringLiteral("Nodes can be appended only to an element or a document."));
    pugi::xml_node added = node_.node().append_child(pugi::node_pcdata);
    if (!added)
        throw XmlException(QStringLiteral("A text cannot be appended here."));
    added.set_value(value.constData(), static_cast<size_t>(value.size()));
    return XmlNode(document_, pugi::xpath_node(added));
}
