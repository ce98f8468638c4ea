/*
 * Rewrites the captions of a whole tree for one of two views. captionTree() takes the part of each
 * node's key after the hash, uses its first three characters as the kind code and lets filesText()
 * or projectText() form the caption. In the "Files" view the PLC's name is packed in quotes behind
 * the project title, and the "Project" view takes it out of the quotes again, so the two formats
 * have to match.
 */
#include "project/TreeCaptions.h"

#include "project/KeyedTree.h"
#include "project/TreeNodeKeys.h"

namespace velumo {

namespace {

// What stands between the first double quote and the last character, or nothing when the quote
// is the last character.
std::optional<QString> quotedName(const QString &text)
{
    const qsizetype q = text.indexOf(QLatin1Char('"'));
    if (q < 0)
        return std::nullopt;
    // Takes off the text before the quote, the quote and the last character: for P "AB" that is 6
    // - 2 - 2 = 2, giving AB. The last character goes even if it is no quote.
    const qsizetype length = text.size() - q - 2;
    if (length < 0)
        return std::nullopt;
    return text.mid(q + 1, length);
}

bool codeIs(const QString &code, std::initializer_list<const char *> codes)
{
    for (const char *c : codes) {
        if (code.compare(QLatin1String(c), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString filesText(const TreeNode &node, const QString &code, const QString &suffix,
                  const CaptionTexts &texts)
{
    if (!codeIs(code, {"PLC"}))
        return suffix;
    // Takes the bare name out of a caption already in quoted form, so that a repeated call does
    // not nest the quotes.
    const QString name = node.text.contains(QLatin1Char('"'))
                                 ? quotedName(node.text).value_or(node.text)
                                 : node.text;
    return texts.projTitle + QStringLiteral(" \"") + name + QLatin1Char('"');
}

std::optional<QString> projectText(const TreeNode &node, int index, const QString &code,
                                   const CaptionTexts &texts)
{
    if (codeIs(code, {"PLC", "PAR", "POS", "GCO", "SCR", "INT", "JOB", "JBS"})) {
        if (node.text.contains(QLatin1Char('"')))
            return quotedName(node.text);
        // Without a script title the result is empty and the node keeps its text.
        if (codeIs(code, {"SCR"}))
            return texts.scriptTitle;
        return node.text;
    }
    // Reached only when the key has none of the codes above; the root is node 1.
    if (index == 1)
        return texts.treeTitle;
    if (!node.tag)
        return std::nullopt;
    return TreeNodeKeys::afterHash(*node.tag);
}

} // namespace

bool captionTree(KeyedTree &tree, int view, const CaptionTexts &texts)
{
    const bool files = view == filesView;
    for (int i = 1; i <= tree.Count(); ++i) {
        const TreeNode &node = *tree.nodeAt(i);
        const QString suffix = TreeNodeKeys::afterHash(node.key);
        const QString code = suffix.left(3);
        if (files) {
            tree.setText(node.key, filesText(node, code, suffix, texts));
        } else if (const auto text = projectText(node, i, code, texts)) {
            tree.setText(node.key, *text);
        }
    }
    // The loop has given the root its key suffix, so the file path is written afterwards.
    if (files && tree.Count() > 0)
        tree.setText(tree.firstKey(), texts.projFile);
    return files;
}

} // namespace velumo
