// Node operations: each edits one game's tree in one transaction and answers what the game page relies on.
#include <algorithm>

#include "collections/access.hpp"
#include "game/tree_index.hpp"
#include "games/annotation_patch.hpp"
#include "games/edit.hpp"
#include "games/move_tags.hpp"
#include "games/request_fields.hpp"
#include "games/routes.hpp"
#include "http/fields.hpp"

namespace qm::games {

namespace {

// The 404 answer for a node id the game does not hold; handlers return it as the operation's error
// instead of throwing.
OpError unknown_node(NodeId id) { return {404, "not_found", "no node " + std::to_string(id) + " in this game", {}}; }

NodeId node_param(http::Request& req) { return collections::path_id(req.params["nodeId"]); }

// Rebuilds one node's client JSON after an edit, reading tag records for the whole game. The
// find_node result is dereferenced unchecked, so `id` must name a node of `game`.
http::Json node_record(EditContext& ctx, const Game& game, NodeId id) {
  return node_json(game.nodes[*find_node(game, id)], tag_records(ctx.c, game));
}

http::Json parent_json(NodeId id) { return id == NoNode ? http::Json() : http::Json(std::to_string(id)); }

// Runs `change` on the node's tag list.
template <class F>
OpResult<http::Json> on_tags(Game& game, NodeId id, F&& change) {
  const auto i = find_node(game, id);
  // An unknown node id gives 404 before `change` runs, so the tag list is left untouched.
  if (!i) return unknown_node(id);
  change(game.nodes[*i].tags);
  return http::Json{{"ok", true}};
}

void add_move_tag_routes(app::App& app) {
  app.router.add("POST", "/api/games/{id}/nodes/{nodeId}/tags", [&app](http::Request& req) {
    const NodeId id = node_param(req);
    // The tag id's shape is checked before edit_game starts; whether the caller owns the tag is
    // checked inside the edit.
    const auto tag = opt_id(req.json(), "tagId");
    if (!tag) http::fail(400, "bad_request", "'tagId' must name one of your move tags.");
    return edit_game(app, req, [&](StoredGame& stored, EditContext& ctx) -> OpResult<http::Json> {
      // A tag id of another user's tag, or one with no row at all, is refused with 400 before the
      // node is looked up.
      if (!owns_move_tag(ctx.c, ctx.userId, *tag)) return OpError{400, "unknown_tag", "Only your own move tags can be put on a move.", {}};
      return on_tags(stored.game, id, [&](std::vector<std::int64_t>& tags) {
        // A tag the node already carries is not added twice, and the answer is still ok, so the
        // request can be repeated.
        if (std::find(tags.begin(), tags.end(), *tag) == tags.end()) tags.push_back(*tag);
      });
    });
  });

  app.router.add("DELETE", "/api/games/{id}/nodes/{nodeId}/tags/{tagId}", [&app](http::Request& req) {
    const NodeId id = node_param(req);
    const std::int64_t tag = collections::path_id(req.params["tagId"]);
    return edit_game(app, req, [&](StoredGame& stored, EditContext&) {
      // std::erase removes every copy of the id; a tag the node does not carry still answers ok.
      return on_tags(stored.game, id, [&](std::vector<std::int64_t>& tags) { std::erase(tags, tag); });
    });
  });
}

}  // namespace

void add_node_routes(app::App& app) {
  app.router.add("POST", "/api/games/{id}/nodes", [&app](http::Request& req) {
    const http::Json body = req.json();
    // A missing or null parentId becomes NoNode as the parent.
    const NodeId parent = opt_id(body, "parentId").value_or(NoNode);
    const SquareMove move = square_move(body);
    // Both flags default to false when absent.
    const bool duplicate = http::opt_bool(body, "duplicate").value_or(false);
    const bool analysis = http::opt_bool(body, "asAnalysis").value_or(false);
    return edit_game(app, req, [&](StoredGame& stored, EditContext& ctx) {
      // ctx.nextId is handed to add_move for any id it needs. The answer is the record of the node
      // r.nodeId names, with r.created added under "created".
      return answer(add_move(stored.game, parent, move, duplicate, analysis, ctx.nextId), [&](const AddMoveResult& r) {
        http::Json node = node_record(ctx, stored.game, r.nodeId);
        node["created"] = r.created;
        return node;
      });
    });
  });

  app.router.add("PATCH", "/api/games/{id}/nodes/{nodeId}", [&app](http::Request& req) {
    const NodeId id = node_param(req);
    // The patch is parsed from the body before edit_game runs.
    const AnnotationPatch patch = annotation_patch(req.json());
    return edit_game(app, req, [&](StoredGame& stored, EditContext& ctx) {
      // The node is read again after annotate, so the answer shows its annotated state together
      // with its tag records.
      return answer(annotate(stored.game, id, patch), [&](Annotated) { return node_record(ctx, stored.game, id); });
    });
  });

  app.router.add("POST", "/api/games/{id}/nodes/{nodeId}/promote", [&app](http::Request& req) {
    const NodeId id = node_param(req);
    return edit_game(app, req, [&](StoredGame& stored, EditContext&) {
      return answer(promote(stored.game, id), [](const PromoteResult& r) {
        return http::Json{{"ok", true}, {"alreadyMain", r.alreadyMain}};
      });
    });
  });

  app.router.add("DELETE", "/api/games/{id}/nodes/{nodeId}", [&app](http::Request& req) {
    const NodeId id = node_param(req);
    return edit_game(app, req, [&](StoredGame& stored, EditContext&) {
      return answer(delete_from(stored.game, id), [](const DeleteResult& r) {
        // parentId is null when the deleted node had no parent.
        return http::Json{{"ok", true}, {"parentId", parent_json(r.parentId)}};
      });
    });
  });

  app.router.add("POST", "/api/games/{id}/nodes/{nodeId}/truncate", [&app](http::Request& req) {
    const NodeId id = node_param(req);
    return edit_game(app, req, [&](StoredGame& stored, EditContext&) {
      return answer(truncate(stored.game, id), [](const TruncateResult& r) {
        // comment is null when the result carries none.
        return http::Json{{"ok", true}, {"deleted", r.deleted}, {"comment", opt_json(r.comment)}, {"commentMoved", r.commentMoved}};
      });
    });
  });

  app.router.add("POST", "/api/games/{id}/nodes/{nodeId}/truncate-before", [&app](http::Request& req) {
    const NodeId id = node_param(req);
    return edit_game(app, req, [&](StoredGame& stored, EditContext&) {
      return answer(truncate_before(stored.game, id), [](const TruncateBeforeResult& r) {
        return http::Json{{"ok", true}, {"deleted", r.deleted}, {"commentMoved", r.commentMoved}, {"startingFen", opt_json(r.startingFen)}};
      });
    });
  });

  app.router.add("POST", "/api/games/{id}/nodes/{nodeId}/replace", [&app](http::Request& req) {
    const NodeId id = node_param(req);
    const SquareMove move = square_move(req.json());
    return edit_game(app, req, [&](StoredGame& stored, EditContext&) {
      return answer(replace(stored.game, id, move), [](const ReplaceResult& r) {
        // nodeId is sent as a decimal string, like node ids elsewhere in these answers.
        return http::Json{{"ok", true}, {"nodeId", std::to_string(r.nodeId)}, {"removed", r.removed}, {"kept", r.kept}, {"unchanged", r.unchanged}};
      });
    });
  });

  // The tag routes sit in the anonymous namespace and are registered only through this call.
  add_move_tag_routes(app);
}

}  // namespace qm::games
