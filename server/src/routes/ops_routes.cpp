// For whoever runs the server: "/healthz" answers 200 only while the database answers (a load
// balancer takes a process whose database is gone out of rotation), and "/metrics" shows the
// request counters in the Prometheus text format.
#include "route_registry.h"

namespace server {
namespace {

void Install(Router& router, const ServerContext& context) {
  ScoreboardStore& store = context.store;
  router.Get("/healthz", [&store](const Request&, Response& res) {
    if (store.Healthy()) return res.Set(200, "ok\n", kTextType);
    res.Set(503, "database not answering\n", kTextType);
  });
  Metrics& metrics = context.metrics;
  router.Get("/metrics", [&metrics](const Request&, Response& res) {
    res.Set(200, metrics.Render(), "text/plain; version=0.0.4; charset=utf-8");
  });
}

const RouteRegistration kOps("ops", &Install);

}  // namespace
}  // namespace server
