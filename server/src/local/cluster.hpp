#pragma once
// The desktop's own PostgreSQL cluster, kept in the data folder it is given.
#include <functional>
#include <optional>
#include <string>

#include "local/process.hpp"

namespace qm::local {

class Cluster {
 public:
  // `phase` is told "initdb" when a new cluster is made; a stop request ends initdb.
  Cluster(std::string data_dir, int port, std::function<void(const std::string&)> phase, StopRequest& stop);

  // Creates the cluster on first use, clears a lock left by a crash, starts
  // the server and makes sure the application database exists. Throws Stopped when
  // asked to stop while it made the cluster, which it then leaves unmade.
  void start();
  void stop();
  // libpq connection string for the application database.
  std::string conninfo() const;
  int port() const { return port_; }

 private:
  void init();
  // Removes what a crashed run left; true when there was something.
  bool clear_stale_lock();
  int pg_ctl(const std::vector<std::string>& args);
  std::string bin(const std::string& name) const;

  std::string data_dir_;
  int port_;
  std::function<void(const std::string&)> phase_;
  StopRequest& stop_;
  std::optional<RunAs> as_;
  std::string bin_dir_;
  std::string password_;
  bool running_ = false;
};

// The first free TCP port on 127.0.0.1 from `port` on (up to 100 further), else 0.
int free_port_from(int port);

}  // namespace qm::local
