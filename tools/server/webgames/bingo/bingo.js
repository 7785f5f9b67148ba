// The bingo room: two cards and the called balls drawn on a canvas from what
// the launch address and the native side's messages say, and the scripted
// round the desktop host and the tests play (ZBRGame.play), each step a
// message signed by the page.
(function () {
  "use strict";

  const page = window.ZBRPage;
  const data = page.machineData() || {};
  const room = data.machine_identifier || "";
  const state = { energy: null, level: null, balls: [], daubed: {}, step: "" };

  // Numbers for a card from a small generator seeded by the room and the card.
  function cardNumbers(seed) {
    let x = 7;
    for (const c of room + "#" + seed) x = (x * 31 + c.charCodeAt(0)) % 2147483647;
    const columns = [];
    for (let column = 0; column < 5; ++column) {
      const taken = [];
      while (taken.length < 5) {
        x = (x * 48271) % 2147483647;
        const n = column * 15 + 1 + (x % 15);
        if (taken.indexOf(n) < 0) taken.push(n);
      }
      columns.push(taken);
    }
    columns[2][2] = 0;  // the free square
    return columns;
  }
  const cards = [cardNumbers(1), cardNumbers(2)];

  function draw() {
    const canvas = document.getElementById("room");
    canvas.width = window.innerWidth;
    canvas.height = window.innerHeight;
    const g = canvas.getContext("2d");
    g.fillStyle = "#1d2b53";
    g.fillRect(0, 0, canvas.width, canvas.height);
    g.fillStyle = "#ffec27";
    g.font = "bold 28px sans-serif";
    g.textBaseline = "middle";
    g.fillText("Bingo " + room, 24, 30);
    g.font = "18px sans-serif";
    g.fillStyle = "#ffffff";
    const status = [];
    if (state.energy !== null) status.push("energy " + state.energy);
    if (state.level !== null) status.push("level " + state.level);
    if (state.step) status.push(state.step);
    g.fillText(status.join("  ·  "), 24, 60);

    const cell = Math.max(24, Math.min(64, Math.floor((canvas.height - 180) / 6)));
    cards.forEach(function (card, index) {
      const left = 24 + index * (cell * 5 + 40);
      const top = 90;
      g.fillStyle = "#ff004d";
      g.fillRect(left, top, cell * 5, cell);
      g.fillStyle = "#ffffff";
      g.font = "bold " + Math.floor(cell * 0.5) + "px sans-serif";
      g.textAlign = "center";
      "BINGO".split("").forEach(function (letter, column) {
        g.fillText(letter, left + column * cell + cell / 2, top + cell / 2);
      });
      for (let column = 0; column < 5; ++column)
        for (let row = 0; row < 5; ++row) {
          const n = card[column][row];
          const x = left + column * cell;
          const y = top + cell * (row + 1);
          g.fillStyle = n === 0 || state.daubed[n] ? "#00e436" : "#fff1e8";
          g.fillRect(x + 1, y + 1, cell - 2, cell - 2);
          g.fillStyle = "#000000";
          g.font = "bold " + Math.floor(cell * (n === 0 ? 0.28 : 0.5)) + "px sans-serif";
          g.fillText(n === 0 ? "FREE" : String(n), x + cell / 2, y + cell / 2);
        }
      g.textAlign = "left";
    });

    const radius = Math.floor(cell * 0.45);
    state.balls.slice(-10).forEach(function (ball, index) {
      const x = 24 + radius + index * (radius * 2 + 8);
      const y = canvas.height - radius - 16;
      g.beginPath();
      g.arc(x, y, radius, 0, Math.PI * 2);
      g.fillStyle = ["#29adff", "#ff77a8", "#ffa300", "#00e436", "#83769c"][Math.floor((ball - 1) / 15)];
      g.fill();
      g.fillStyle = "#ffffff";
      g.textAlign = "center";
      g.font = "bold " + Math.floor(radius * 0.8) + "px sans-serif";
      g.fillText(String(ball), x, y);
      g.textAlign = "left";
    });
  }

  // Balls called for the drawing: every number of the first card's top rows.
  function callBalls(count) {
    for (let i = 0; i < count; ++i) {
      const column = state.balls.length % 5;
      const row = Math.floor(state.balls.length / 5) % 5;
      const n = cards[0][column][row] || column * 15 + 8;
      state.balls.push(n);
      state.daubed[n] = true;
    }
  }

  page.onReceived(function (got) {
    if (got.event === "set_bingo_data" && got.value && got.value.bingoData) {
      const bingo = got.value.bingoData;
      if (bingo.primaryCurrency !== undefined) state.energy = bingo.primaryCurrency;
      if (bingo.levelData && bingo.levelData.currentLevel !== undefined) state.level = bingo.levelData.currentLevel;
    }
    draw();
  });

  function items(list) {
    return '{"event":"machine_result","param":[' + list + "]}";
  }
  const at = '"machine_identifier":' + JSON.stringify(room);

  // The round: loaded, level data, card select, quest data, a power-up, the
  // round's rewards, its end, a spin of the wheel and the exit.
  const round = {
    loaded: '{"event":"machine_loaded"}',
    levelData: items('{"category":"levelData_request"}'),
    cardSelect: items(
      '{"category":"CARD_SELECT_RESPONSE","result":"CARDSELECT success","cardCount":"2",' + at + ',"data":{"buyin":"20"}}'
    ),
    questData: items(
      '{"category":"quest_data",' +
        at +
        ',"value":{"QUEST_DATA":{"CARD_BUYIN":{"card_cost":"20","no_of_cards":"2"},"RANKS":{"ranks":["1"]},' +
        '"TOTAL_WIN":{"primaryCurrency":"3","secondaryCurrency":"150","xp":"30"}}}}'
    ),
    powerUp: items('{"category":"gamePlay","currency":"powerups","subCategory":"powerItem1",' + at + "}"),
    roundRewards: items(
      '{"category":"roundComplete","subCategory":"roundRewards",' +
        at +
        ',"value":{"rank":{"secondaryCurrency":"150","primaryCurrency":"3"},' +
        '"extra":{"xp":"30","cardCount":"2","bingoWins":"1"}}}'
    ),
    roundEnd: items('{"category":"game_action","action":"game_play_end",' + at + "}"),
    spinWheel: items('{"category":"SpinWheel","currency":"secondaryCurrency","value":"50"}'),
    exit: '{"event":"exit_machine"}',
  };

  window.ZBRGame = {
    steps: Object.keys(round),
    // Sends the step's message, signed; the text sent, or "" for no such step.
    // Stamped above the floor too, when it is given.
    play: function (step, floor) {
      if (!(step in round)) return "";
      state.step = step;
      if (step === "cardSelect") callBalls(0);
      if (step === "roundRewards") callBalls(5);
      draw();
      return page.sendSignedWithStamp(round[step], page.nextTimeStamp(floor || 0));
    },
  };

  window.addEventListener("resize", draw);
  draw();
})();
