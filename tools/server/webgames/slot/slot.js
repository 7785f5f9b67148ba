// The slot: three reels and the bet drawn on a canvas from the launch address
// and the native side's messages, and the scripted round the desktop host and
// the tests play (ZBRGame.play): loaded, a wager, a win and a bet change,
// each a message signed by the page.
(function () {
  "use strict";

  const page = window.ZBRPage;
  const launch = page.launch() || {};
  const symbols = ["7", "BAR", "CHERRY", "BELL", "STAR"];
  const state = { bets: [], bet: null, reels: [0, 1, 2], win: 0, step: "" };

  function draw() {
    const canvas = document.getElementById("slot");
    canvas.width = window.innerWidth;
    canvas.height = window.innerHeight;
    const g = canvas.getContext("2d");
    g.fillStyle = "#3b0a45";
    g.fillRect(0, 0, canvas.width, canvas.height);
    g.fillStyle = "#ffec27";
    g.font = "bold 28px sans-serif";
    g.textBaseline = "middle";
    g.fillText(launch.machineName || "Slot", 24, 30);
    g.font = "18px sans-serif";
    g.fillStyle = "#ffffff";
    const status = ["coins " + (launch.coins || "?")];
    if (state.bet !== null) status.push("bet " + state.bet);
    if (state.bets.length) status.push("bets " + state.bets.join("/"));
    if (state.win) status.push("win " + state.win);
    if (state.step) status.push(state.step);
    g.fillText(status.join("  ·  "), 24, 60);
    const size = Math.max(40, Math.min(180, Math.floor(Math.min(canvas.width / 4, canvas.height - 140))));
    const left = Math.floor((canvas.width - size * 3 - 40) / 2);
    state.reels.forEach(function (symbol, reel) {
      const x = left + reel * (size + 20);
      g.fillStyle = "#fff1e8";
      g.fillRect(x, 90, size, size);
      g.fillStyle = "#7e2553";
      g.textAlign = "center";
      g.font = "bold " + Math.floor(size / 4) + "px sans-serif";
      g.fillText(symbols[symbol % symbols.length], x + size / 2, 90 + size / 2);
      g.textAlign = "left";
    });
  }

  page.onReceived(function (got) {
    if (got.event === "betting" && got.value) {
      state.bets = got.value.coins || [];
      state.bet = state.bets[got.value.coins_index] !== undefined ? state.bets[got.value.coins_index] : null;
    }
    draw();
  });

  const round = {
    loaded: '{"event":"machine_loaded"}',
    wager: '{"event":"analytics_primary_sink","origin":"spin","value":"200","param":""}',
    win: '{"event":"analytics_primary_source","origin":"spin_win","value":"750","param":""}',
    betChange: '{"event":"bet_changed","bet":"500"}',
  };

  window.ZBRGame = {
    steps: Object.keys(round),
    // Stamped above the floor too, when it is given.
    play: function (step, floor) {
      if (!(step in round)) return "";
      state.step = step;
      if (step === "wager") state.reels = [4, 4, 1];
      if (step === "win") {
        state.reels = [0, 0, 0];
        state.win = 750;
      }
      if (step === "betChange") state.bet = 500;
      draw();
      return page.sendSignedWithStamp(round[step], page.nextTimeStamp(floor || 0));
    },
  };

  window.addEventListener("resize", draw);
  draw();
})();
