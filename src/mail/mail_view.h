// The inbox as the player sees it: the container "Email" in the office and the three mail
// panels, drawn like a mail app on a phone (a header with the count, the sender with a
// picture, subject, text, level and pay, the answer buttons and a close button).
//
// Node names others use: "Email" (the container; its children are the mail panels, and
// only those), "isBaslikUi" (the office's task title, which this folder fills).
#pragma once

namespace ie {
class Engine;
class Node;
}

// The container "Email" with its controller, in the inbox slot of the office scene; also
// puts the current-task controller on the office's "isBaslikUi" label when there is one.
void BuildInbox(ie::Node& scene);

// The prefabs "mail/isEmailTemplate", "mail/spamEmailTemplate" and "mail/BlackEmailTemplate".
void RegisterMailPrefabs(ie::Engine& engine);

// The panel builders behind those prefabs (tests build panels with them directly).
void BuildJobMailPanel(ie::Node& root);
void BuildSpamMailPanel(ie::Node& root);
void BuildHackerMailPanel(ie::Node& root);
